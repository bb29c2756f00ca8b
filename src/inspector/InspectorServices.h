#pragma once

#include <QUrl>

#include <functional>

class CustomThemeStore;
class QWidget;

// What the side panel needs from outside the editor state: the custom themes, a way to choose
// an image file and a way to open a web link. Tests put their own in; empty members stand for
// the desktop's.
struct InspectorServices
{
    // Asks the user for an image file and calls done with it, or with an empty address when the
    // user cancels. done may run after the call has returned.
    using ImageChooser = std::function<void(QWidget *parent, std::function<void(const QUrl &file)> done)>;
    // Hands an address to the desktop; false when that failed.
    using LinkOpener = std::function<bool(const QUrl &url)>;

    CustomThemeStore *themeStore = nullptr;
    ImageChooser chooseImage;
    LinkOpener openLink;

    // These services with every empty member filled with the desktop's own.
    InspectorServices withDefaults() const;
};
