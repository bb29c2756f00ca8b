// importOPML: any bytes give a map whose edges join its own topics, or an error with a message.
#include "FuzzSupport.h"

#include "interchange/OPMLParser.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::silenceQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::checkImport(importOPML(FuzzSupport::bytes(data, size)));
    return 0;
}
