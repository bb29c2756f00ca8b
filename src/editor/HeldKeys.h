#pragma once

#include <memory>
#include <vector>

class QKeyEvent;
class QWindow;

// The keys typed while a title editor is on its way: a command that opens one (Tab, Return, a
// new topic, a double click) takes effect at once or a moment later, and the editor takes the
// focus later still. Meanwhile every key is kept here, in order, and handed on once the editor
// can take it, so nothing typed in between is lost or acts on the map.
class HeldKeys
{
public:
    HeldKeys();
    ~HeldKeys();
    HeldKeys(const HeldKeys &) = delete;
    HeldKeys &operator=(const HeldKeys &) = delete;

    // From now on keys are held. Holding again keeps what is held.
    void hold();
    bool isHolding() const { return m_holding; }
    // Keeps a copy of a key press or release while holding.
    void keep(const QKeyEvent &event);
    // Ends holding and delivers every held key, in order, to window (when none is given, to the
    // window with the focus), as if it were typed now: the focused title editor takes it, and a
    // key after the one that ends the edit acts as that key does then (it may open the next
    // editor, which holds the rest).
    void release(QWindow *window = nullptr);
    // Ends holding and forgets what was held (the editor it waited for is gone with its window).
    void drop();

private:
    bool m_holding = false;
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};
