/*
 * Times reading, encoding and saving the map's JSON document, each beside bare work on the same
 * bytes: a simdjson parse, a byte copy and a plain write. The bytes are encoded once, untimed,
 * before any figure is measured.
 */
#include "Baselines.h"
#include "Suites.h"

#include "model/DocumentJson.h"
#include "model/MindMapDocument.h"

#include <QDir>

// Opening and saving the JSON document against a bare parse and a plain write of its bytes.
void benchDocument(const SuiteContext &ctx)
{
    // Should encoding fail, the bytes are empty, and every baseline below then times work on
    // nothing.
    const QByteArray bytes = DocumentJson::encode(ctx.map).value_or(QByteArray());
    // The save and its baseline both write this one file in the scratch folder, each run
    // truncating the last.
    const QString path = QDir(ctx.scratchDir).filePath(QStringLiteral("bench.mindmap"));

    Figure read { QStringLiteral("read JSON document"), ctx.shape, ctx.topics };
    // Only the decode is timed; its result is thrown away.
    read.timing = measure(ctx.runs, [&] { (void)DocumentJson::decode(bytes); });
    read.baselineName = QStringLiteral("simdjson parse");
    read.baseline = measure(ctx.runs, [&] { (void)Baselines::parseJson(bytes); });
    read.note = QStringLiteral("goal: within 3x");
    ctx.report.add(read);

    Figure encode { QStringLiteral("encode JSON document"), ctx.shape, ctx.topics };
    encode.timing = measure(ctx.runs, [&] { (void)DocumentJson::encode(ctx.map); });
    encode.baselineName = QStringLiteral("copy of its bytes");
    encode.baseline = measure(ctx.runs, [&] { (void)Baselines::copyBytes(bytes); });
    ctx.report.add(encode);

    Figure save { QStringLiteral("save JSON document"), ctx.shape, ctx.topics };
    save.timing = measure(ctx.runs, [&] { (void)MindMapDocument::writeFile(ctx.map, path, nullptr); });
    save.baselineName = QStringLiteral("plain write of its bytes");
    save.baseline = measure(ctx.runs, [&] { (void)Baselines::writeBytes(bytes, path); });
    save.note = QStringLiteral("goal: within 3x");
    ctx.report.add(save);
}
