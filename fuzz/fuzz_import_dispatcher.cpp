// ImportDispatcher::importData: the first byte picks the file name, the rest is the file.
#include "FuzzSupport.h"

#include "interchange/ImportDispatcher.h"

#include <array>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::silenceQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The names mix lower- and upper-case extensions, a name with no extension and one that is
    // only an extension, so the choice of importer by name is fuzzed along with the readers.
    static const std::array<QString, 7> names { QStringLiteral("a.md"), QStringLiteral("b.OPML"),
        QStringLiteral("c.mm"), QStringLiteral("d.json"), QStringLiteral("e.txt"), QStringLiteral("noext"),
        QStringLiteral(".md") };
    if (size == 0)
        return 0;
    // The first byte modulo 7 picks the name, so byte 11 gives e.txt. The remaining bytes are the
    // file.
    const QString &name = names[data[0] % names.size()];
    const ImportResult result = ImportDispatcher::importData(FuzzSupport::bytes(data + 1, size - 1), name);
    FuzzSupport::check(ImportDispatcher::canImport(name) || std::holds_alternative<ImportError>(result),
        "only known extensions import");
    // .json files are documents whose edges may name topics outside the map, so only the other
    // formats have their edge ends checked.
    FuzzSupport::checkImport(result, !name.endsWith(u".json"));
    return 0;
}
