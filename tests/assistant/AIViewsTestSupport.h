#pragma once

#include "../editor/EditorTestSupport.h"
#include "ScriptedProvider.h"
#include "ai/InMemoryKeyStore.h"
#include "assistant/ViewScheduler.h"

#include <QPointer>

// Delayed view work kept until the test runs it, with the delays it was asked for.
struct RecordingScheduler
{
    struct Entry
    {
        int delayMs;
        QPointer<QObject> context;
        std::function<void()> work;
    };
    std::shared_ptr<QList<Entry>> entries = std::make_shared<QList<Entry>>();

    ViewScheduler scheduler() const
    {
        return [list = entries](int delayMs, QObject *context, std::function<void()> work) {
            list->append({ delayMs, context, std::move(work) });
        };
    }
    QList<int> delays() const
    {
        QList<int> out;
        for (const Entry &e : *entries)
            out.append(e.delayMs);
        return out;
    }
    // Runs what is pending now (work it schedules waits for the next call); returns the delays run.
    QList<int> runPending()
    {
        const QList<Entry> now = *entries;
        entries->clear();
        QList<int> ran;
        for (const Entry &e : now) {
            if (e.context) {
                e.work();
                ran.append(e.delayMs);
            }
        }
        return ran;
    }
};

// An editor whose AI back end is a scripted provider, with keys in memory.
struct AIViewHarness : EditorHarness
{
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    InMemoryKeyStore keys;

    explicit AIViewHarness(MindMap map = MindMap())
        : EditorHarness(std::move(map))
    {
        vm->setKeyStore(&keys);
        vm->setAIProviderSource([this] { return provider; });
    }
    // The editor chooses its back end from the settings and keys, as the application does.
    void useRealBackEnds() { vm->setAIProviderSource({}); }
};
