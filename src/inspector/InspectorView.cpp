#include "inspector/InspectorView.h"

#include "editor/MindMapViewModel.h"
#include "inspector/CanvasInspector.h"
#include "inspector/EdgeInspector.h"
#include "inspector/InspectorStyle.h"
#include "inspector/MultiEdgeInspector.h"
#include "inspector/MultiNodeInspector.h"
#include "inspector/NodeInspector.h"
#include "model/CustomThemeStore.h"
#include "model/SettingsStore.h"
#include "widgets/ScrollWheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace InspectorStyle;
using namespace UiStyle;

InspectorView::InspectorView(MindMapViewModel *vm, QWidget *parent)
    : InspectorView(vm, InspectorServices(), parent)
{
}

namespace {

// The given services, with a theme store over the editor's own settings when those are not the
// application's (a window kept apart from the user's settings must not read or write them).
InspectorServices withThemeStore(
    InspectorServices services, MindMapViewModel *vm, std::unique_ptr<CustomThemeStore> &own)
{
    if (!services.themeStore && &vm->settings() != &SettingsStore::defaultStore()) {
        own = std::make_unique<CustomThemeStore>(vm->settings());
        services.themeStore = own.get();
    }
    return services.withDefaults();
}

} // namespace

InspectorView::InspectorView(MindMapViewModel *vm, const InspectorServices &services, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_services(withThemeStore(services, vm, m_ownThemeStore))
{
    setMinimumWidth(250);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *layout = column(0);
    setLayout(layout);

    auto *header = new QWidget(this);
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Base);
    auto *headerRow = row(0);
    headerRow->setContentsMargins(contentMargin, 10, contentMargin, 10);
    header->setLayout(headerRow);
    headerRow->addWidget(headline(tr("Inspector"), header));
    headerRow->addStretch(1);
    layout->addWidget(header);
    layout->addWidget(divider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget(m_scroll);
    content->setBackgroundRole(QPalette::Window);
    m_content = column(16);
    m_content->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    content->setLayout(m_content);
    m_content->addStretch(1);
    m_scroll->setWidget(content);
    ScrollWheelGuard::install(m_scroll);
    layout->addWidget(m_scroll, 1);

    connect(vm, &MindMapViewModel::mindMapChanged, this, &InspectorView::sync);
    connect(vm, &MindMapViewModel::selectedNodeIDsChanged, this, &InspectorView::sync);
    connect(vm, &MindMapViewModel::selectedEdgeIDsChanged, this, &InspectorView::sync);
    connect(vm, &MindMapViewModel::activeLensChanged, this, &InspectorView::sync);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { followFocus(now); });
    rebuild();
}

InspectorView::~InspectorView()
{
    // A top-level inspector closes its window while QWidget tears it down, which moves the focus:
    // by then this is no longer an InspectorView to tell.
    disconnect(m_focusWatch);
    // The forms go before the theme store they may list.
    discardPanel();
    delete m_scroll->takeWidget();
}

void InspectorView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window keeps its forms; only the column turned off loses them.
    if (!event->spontaneous())
        discardPanel();
}

void InspectorView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_panel)
        rebuild();
}

void InspectorView::discardPanel()
{
    if (!m_panel)
        return;
    // The old form may be handling the click that changed the selection: it goes once that
    // is over, and hears nothing more before.
    InspectorPanel *old = m_panel;
    m_panel = nullptr;
    m_content->removeWidget(old);
    old->hide();
    old->setEnabled(false);
    old->deleteLater();
}

void InspectorView::rebuild()
{
    discardPanel();
    if (!m_vm)
        return;
    m_choice = chooseInspector(*m_vm);
    m_panel = makePanel(m_choice);
    m_content->insertWidget(0, m_panel);
    m_scroll->verticalScrollBar()->setValue(0);
}

void InspectorView::sync()
{
    if (!m_vm || !m_panel)
        return; // hidden: a fresh form is built when the column shows again
    const InspectorChoice next = chooseInspector(*m_vm);
    if (next == m_choice && m_panel) {
        m_panel->refresh();
        return;
    }
    rebuild();
}

void InspectorView::followFocus(QWidget *now)
{
    const bool text = now && isAncestorOf(now)
        && (qobject_cast<QLineEdit *>(now) || qobject_cast<QPlainTextEdit *>(now) || qobject_cast<QTextEdit *>(now)
            || qobject_cast<QAbstractSpinBox *>(now));
    if (text == m_textFieldFocused)
        return;
    m_textFieldFocused = text;
    emit textFieldFocusChanged(text);
}

InspectorPanel *InspectorView::makePanel(const InspectorChoice &choice)
{
    using Kind = InspectorChoice::Kind;
    QWidget *parent = m_scroll->widget();
    switch (choice.kind) {
    case Kind::multiNode:
        return new MultiNodeInspector(m_vm, parent);
    case Kind::multiEdge:
        return new MultiEdgeInspector(m_vm, parent);
    case Kind::node:
        return new NodeInspector(m_vm, choice.id, m_services, parent);
    case Kind::edge:
        return new EdgeInspector(m_vm, choice.id, parent);
    case Kind::canvas:
        break;
    }
    return new CanvasInspector(m_vm, m_services.themeStore, parent);
}
