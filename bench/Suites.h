#pragma once

#include "MapGenerator.h"
#include "Report.h"

// Groups of figures, each measured on one generated map.
struct SuiteContext
{
    Report &report;
    const MindMap &map;
    QString shape;
    int topics = 0;
    int runs = 5;
    QString scratchDir; // where file figures write
};

void benchDocument(const SuiteContext &ctx);
void benchLayouts(const SuiteContext &ctx);
void benchExports(const SuiteContext &ctx);
void benchImports(const SuiteContext &ctx);
void benchEditor(const SuiteContext &ctx);
void benchPanels(const SuiteContext &ctx);
void benchRasterExport(const SuiteContext &ctx);
void benchCanvas(const SuiteContext &ctx);
// The whole main window catching up with an edit, from the edit to the painted frame.
void benchWindow(const SuiteContext &ctx);
// A user's actions in the whole main window through the real event path (pointer, keys, wheel,
// posted commands), each from the input to the painted frame.
void benchWindowActions(const SuiteContext &ctx);
// A topic's quick look holding a 4 MB note: opened, and kept open over a change of the map.
void benchQuickLook(Report &report, int runs);
// The inspector showing a topic whose note is 4 MB of words, of joined emoji, or one letter under
// 2 M combining marks.
void benchInspectorNotes(Report &report, int runs);
// Opening a map of 100 topics that each hold a 5600 x 5600 image, to the canvas's first frame.
void benchImageCanvas(Report &report, int runs);
// Decoding a JPEG of 10,000 empty scans (refused by its scans) beside a real progressive photo.
void benchManyScanPicture(Report &report, int runs);
// Decoding a TIFF of 65,535 samples a pixel (refused by its strips) beside an ordinary RGB one.
void benchManySamplesTiff(Report &report, int runs);
// Decoding a TIFF whose strips all name the same MiB, and the size of one of 6,000,000 strips (both
// refused), each beside an ordinary TIFF of the same picture.
void benchTiffStrips(Report &report, int runs);
// The size of a TIFF of 32,768 JPEG strips and of one whose strips each re-read 16 MB of tables,
// each beside an uncompressed TIFF of the same picture.
void benchJpegTiffSizes(Report &report, int runs);
// Decoding a TIFF of arithmetic-coded JPEG tiles (refused by them) beside the same Huffman-coded.
void benchArithmeticJpegTiff(Report &report, int runs);
// Decoding a TIFF whose last JPEG strip is a frame 2,000 times the picture's rows (refused by its
// header) beside the same whose last strip fits.
void benchTallLastJpegStrip(Report &report, int runs);
// Decoding JPEGs of one scan, of arithmetic coding (both refused) and a 48-megapixel progressive photo.
void benchJpegWork(Report &report, int runs);
void benchPackedTextPicture(Report &report, int runs);
// Decoding PNGs: one whose image data goes on past its rows, the same with a wrong checksum, and
// a large ordinary one.
void benchPngImageData(Report &report, int runs);
// Looking up the sizes of five pictures near the bound of picture text, a second time.
void benchPictureSizesNearTheBound(Report &report, int runs);
void benchEditorMemory(Report &report, int topics);
void benchModelMemory(Report &report, int topics);
// Start-up of the real program to its first painted frame, on the benchmark's own platform: with
// a new map, and with the balanced tree and the deep chain of each size given on its command line.
void benchStartup(Report &report, int runs, const QList<int> &sizes, const QString &scratchDir);
// The offline generator, the conversion and reading of a 10,000-topic proposed tree, and the chat
// panel showing a long reply.
void benchAI(Report &report, int runs);
