/*
 * Maps an operation name from the command line to two callables over the same raw bytes: the
 * operation under test and a simpler baseline it is compared with. runSingleOperation looks the
 * name up and reads the whole input file once. It then times both callables on those bytes and
 * adds one Figure to the report. The table is built on first use and read-only afterwards.
 */
#include "SingleOperation.h"

#include "Baselines.h"

#include "interchange/FreeMindParser.h"
#include "interchange/MarkdownImport.h"
#include "interchange/OPMLParser.h"
#include "model/DocumentJson.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>

namespace {

// The results of run and baseline are discarded; only their time is measured.
struct Operation
{
    QString baselineName;
    std::function<void(const QByteArray &)> run;
    std::function<void(const QByteArray &)> baseline;
};

const std::map<QString, Operation> &operations()
{
    static const std::map<QString, Operation> ops {
        { QStringLiteral("read-json"),
            { QStringLiteral("simdjson parse"), [](const QByteArray &b) { (void)DocumentJson::decode(b); },
                [](const QByteArray &b) { (void)Baselines::parseJson(b); } } },
        { QStringLiteral("import-freemind"),
            { QStringLiteral("QXmlStreamReader scan"), [](const QByteArray &b) { (void)importFreeMind(b); },
                [](const QByteArray &b) { (void)Baselines::scanXml(b); } } },
        { QStringLiteral("import-opml"),
            { QStringLiteral("QXmlStreamReader scan"), [](const QByteArray &b) { (void)importOPML(b); },
                [](const QByteArray &b) { (void)Baselines::scanXml(b); } } },
        { QStringLiteral("import-markdown"),
            { QStringLiteral("split into lines"), [](const QByteArray &b) { (void)importMarkdown(b); },
                [](const QByteArray &b) { (void)Baselines::splitLines(b); } } },
    };
    return ops;
}

} // namespace

QStringList singleOperationNames()
{
    QStringList names;
    // std::map keeps its keys sorted, so the names come out in alphabetical order.
    for (const auto &[name, op] : operations())
        names << name;
    return names;
}

bool runSingleOperation(const QString &name, const QString &inputPath, int runs, Report &report, QString *error)
{
    // An unknown name or an unreadable file sets *error and returns false, adding nothing to the
    // report; error must not be null.
    const auto it = operations().find(name);
    if (it == operations().end()) {
        *error = QStringLiteral("unknown operation \"%1\"").arg(name);
        return false;
    }
    QFile file(inputPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read \"%1\": %2").arg(inputPath, file.errorString());
        return false;
    }
    // The file is read before timing, so disk reads fall outside both measurements.
    const QByteArray bytes = file.readAll();
    // The topic count is unknown for a real file, so it is 0, and the shape column holds the
    // file's name.
    Figure f { name, QFileInfo(inputPath).fileName(), 0 };
    f.timing = measure(runs, [&] { it->second.run(bytes); });
    f.baselineName = it->second.baselineName;
    f.baseline = measure(runs, [&] { it->second.baseline(bytes); });
    report.add(f);
    return true;
}
