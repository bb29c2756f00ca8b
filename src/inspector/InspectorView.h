#pragma once

#include "inspector/InspectorChoice.h"
#include "inspector/InspectorPanel.h"
#include "inspector/InspectorServices.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CustomThemeStore;
class MindMapViewModel;
class QScrollArea;
class QVBoxLayout;

// The right-hand column of the main window: the header "Inspector" over a scrolling area with
// exactly one form, chosen from the editor's selection. The form is built anew when the kind of
// selection or its topic or edge changes, and refreshed for every other change of the editor
// state. The column itself edits nothing.
class InspectorView : public QWidget
{
    Q_OBJECT

public:
    // Without a theme store, the column lists the custom themes kept in the editor's settings:
    // the shared store when those are the application's settings.
    explicit InspectorView(MindMapViewModel *vm, QWidget *parent = nullptr);
    InspectorView(MindMapViewModel *vm, const InspectorServices &services, QWidget *parent = nullptr);
    ~InspectorView() override;

    InspectorChoice choice() const { return m_choice; }
    InspectorPanel *panel() const { return m_panel; }
    QScrollArea *scrollArea() const { return m_scroll; }

    QSize sizeHint() const override { return { 280, 600 }; }

    // Whether one of the column's text fields has the keyboard focus (the window tells the
    // canvas keys apart from typing by it).
    bool isTextFieldFocused() const { return m_textFieldFocused; }

signals:
    void textFieldFocusChanged(bool focused);

private:
    // Chooses the form for the editor's state now: a new one when the choice changed, else a
    // refresh of the one shown.
    void sync();

protected:
    // Hiding the column discards its form with the values it holds; showing it again builds a
    // fresh one from the map.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    InspectorPanel *makePanel(const InspectorChoice &choice);
    void rebuild();
    void discardPanel();
    void followFocus(QWidget *now);

    QPointer<MindMapViewModel> m_vm;
    std::unique_ptr<CustomThemeStore> m_ownThemeStore;
    InspectorServices m_services;
    InspectorChoice m_choice;
    QPointer<InspectorPanel> m_panel;
    QScrollArea *m_scroll;
    QVBoxLayout *m_content;
    bool m_textFieldFocused = false;
    QMetaObject::Connection m_focusWatch; // the application's focus changes, followed for text fields
};
