#pragma once

// Where a picture of a size in points lies on a PDF page that readers open. A page side is
// 3 to 14,400 units (PDF's implementation limits); a picture larger than that is scaled down to
// fit (its pixels stay as they are, only the page's unit stands for more of the map), and a
// side the scaling leaves under 3 units is widened with the picture centred on it.
struct PdfPage
{
    // The largest page side common readers open, in units (points, as no user unit is set).
    static constexpr double kMaxSide = 14400;
    // The smallest page side readers accept, in units.
    static constexpr double kMinSide = 3;

    double width = 0; // the page, in units
    double height = 0;
    double pictureX = 0; // the picture's lower-left corner on the page, in units
    double pictureY = 0;
    double pictureWidth = 0;
    double pictureHeight = 0;

    // The page of a picture of width x height points, both above 0 and finite. A picture of at
    // most kMaxSide a side fills a page of its own size.
    static PdfPage fit(double width, double height);
};
