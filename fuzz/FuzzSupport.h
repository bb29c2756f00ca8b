#pragma once

#include "interchange/ImportError.h"
#include "model/DocumentJson.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>
#include <QUuid>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Small helpers shared by the fuzz harnesses: the bytes as a QByteArray, a quiet Qt, and the
// checks every import result must pass.
namespace FuzzSupport {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Qt's warnings about odd input would flood the fuzzer's output and slow it down.
inline void silenceQt()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
            std::abort();
        }
    });
}

// A headless GUI application, for fonts and image decoding.
inline void startGuiApplication()
{
    silenceQt();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    // Never destroyed: tearing it down at exit would leave the font caches unreachable, which the
    // leak check at exit would report.
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}

inline void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// An imported map can be saved and read back unchanged; the outline importers join only topics
// they made (a map's own document keeps whatever its links name).
inline void checkImport(const ImportResult &result, bool ownTopicsOnly = true)
{
    const MindMap *map = std::get_if<MindMap>(&result);
    if (!map) {
        check(!std::get<ImportError>(result).message.isEmpty(), "an import error has a message");
        return;
    }
    QSet<QUuid> ids;
    for (const Node &node : map->nodes)
        ids.insert(node.id);
    for (const Edge &edge : map->edges)
        check(!ownTopicsOnly || (ids.contains(edge.from) && ids.contains(edge.to)), "edges join imported topics");
    QString error;
    const auto saved = DocumentJson::encode(*map, &error);
    check(saved.has_value(), "an imported map can be saved");
    const auto reopened = DocumentJson::decode(*saved, &error);
    check(reopened.has_value(), "a saved imported map can be opened");
    // Saving keeps whole seconds of the dates, so the saved texts are compared, not the maps.
    const auto savedAgain = DocumentJson::encode(*reopened, &error);
    check(savedAgain.has_value(), "a reopened imported map can be saved");
    if (*savedAgain != *saved) {
        std::fprintf(stderr, "saved:\n%s\nsaved again:\n%s\n", saved->constData(), savedAgain->constData());
        check(false, "a saved imported map opens unchanged");
    }
}

} // namespace FuzzSupport
