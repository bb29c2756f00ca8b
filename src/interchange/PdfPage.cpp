/*
 * Places a picture on a PDF page. An oversized picture is scaled uniformly until its longer side
 * meets the limit, then each short side is padded with the picture centred.
 */
#include "interchange/PdfPage.h"

#include <algorithm>

PdfPage PdfPage::fit(double width, double height)
{
    PdfPage page;
    page.pictureWidth = width;
    page.pictureHeight = height;
    if (width > kMaxSide || height > kMaxSide) {
        // The longer side becomes the largest exactly, so rounding never takes it past.
        if (width >= height) {
            // For example, 28800 x 100 becomes 14400 x 50.
            page.pictureHeight = height * (kMaxSide / width);
            page.pictureWidth = kMaxSide;
        } else {
            page.pictureWidth = width * (kMaxSide / height);
            page.pictureHeight = kMaxSide;
        }
    }
    // For example, a 14400 x 1 picture gets a page 3 units high with pictureY 1.
    page.width = std::max(page.pictureWidth, kMinSide);
    page.height = std::max(page.pictureHeight, kMinSide);
    page.pictureX = (page.width - page.pictureWidth) / 2;
    page.pictureY = (page.height - page.pictureHeight) / 2;
    return page;
}
