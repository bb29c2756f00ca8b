// CustomTheme::decodeList: any bytes give themes or nothing; themes read back as written.
#include "FuzzSupport.h"

#include "model/CustomTheme.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::silenceQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto themes = CustomTheme::decodeList(FuzzSupport::bytes(data, size));
    // Rejected input is a valid outcome here; only a decoded list is checked further.
    if (!themes)
        return 0;
    for (const CustomTheme &theme : *themes)
        (void)theme.toTheme();
    // Encoding and then decoding must give back an equal list, so any field the encoder loses or
    // alters aborts the run.
    const auto again = CustomTheme::decodeList(CustomTheme::encodeList(*themes));
    FuzzSupport::check(again.has_value() && *again == *themes, "themes read back as written");
    return 0;
}
