// The golden-picture comparison of the painters' tests, shared with the canvas's.
#include "../canvas/GoldenImage.cpp"
