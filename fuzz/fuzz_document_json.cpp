// Opening a document: any bytes give a map or an error; a map that opens saves and reopens unchanged.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::silenceQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    // On failure decode fills error. An empty message with no map aborts the run, so every
    // rejection must say why.
    const auto map = DocumentJson::decode(FuzzSupport::bytes(data, size), &error);
    if (!map) {
        FuzzSupport::check(!error.isEmpty(), "a failed decode says why");
        return 0;
    }
    const auto saved = DocumentJson::encode(*map, &error);
    FuzzSupport::check(saved.has_value(), "a document that opens can be saved");
    const auto reopened = DocumentJson::decode(*saved, &error);
    FuzzSupport::check(reopened.has_value(), "a saved document opens");
    // The maps themselves are compared, not their saved texts, so any field that changes between
    // one decode and the next fails here.
    if (!(*reopened == *map)) {
        // Both saved texts are printed for diagnosis. If the reopened map cannot be encoded, a
        // placeholder is printed instead.
        std::fprintf(stderr, "saved:\n%s\nsaved again:\n%s\n", saved->constData(),
            DocumentJson::encode(*reopened).value_or("(fails)").constData());
        FuzzSupport::check(false, "a saved document opens unchanged");
    }
    return 0;
}
