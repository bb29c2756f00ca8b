// The golden-picture comparison of the painters' tests, shared with the canvas's tests.
#include "../draw/GoldenImage.cpp"
