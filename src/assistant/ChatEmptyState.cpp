/*
 * Builds the empty chat screen once in the constructor: a faint symbol and a heading, then for
 * each starter group a heading row and a flow of chips. Each chip's click re-emits its prompt
 * through promptChosen, and every chip is also kept in m_chips so chip() can look one up by label.
 */
#include "assistant/ChatEmptyState.h"

#include "assistant/AISymbolView.h"
#include "assistant/FlowLayout.h"
#include "assistant/StarterChip.h"
#include "assistant/StarterPrompts.h"
#include "widgets/PanelStyle.h"
#include "widgets/UiStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Plain text format shows the label literally even if it looks like markup.
QLabel *secondaryLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    UiStyle::makeSecondary(label); // follows a light or dark palette
    return label;
}

} // namespace

ChatEmptyState::ChatEmptyState(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 8);
    column->setSpacing(16);

    // Read once here and passed as a fixed colour to the symbols below.
    const QColor secondary = PanelStyle::secondary(palette());
    auto *symbol = new AISymbolView(
        QStringLiteral("bubble.left.and.text.bubble.right"), 28, PanelStyle::withAlpha(secondary, 0.5), this);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addWidget(
        secondaryLabel(tr("Ask or Generate"), PanelStyle::font(12, QFont::Medium), this), 0, Qt::AlignHCenter);

    auto *groups = new QVBoxLayout;
    groups->setSpacing(10);
    for (const StarterPrompts::Group &group : StarterPrompts::groups()) {
        auto *block = new QVBoxLayout;
        block->setSpacing(5);
        auto *heading = new QHBoxLayout;
        heading->setContentsMargins(2, 0, 0, 0);
        heading->setSpacing(4);
        heading->addWidget(new AISymbolView(group.symbol, 9, secondary, this));
        heading->addWidget(secondaryLabel(group.title, PanelStyle::font(11, QFont::DemiBold), this));
        heading->addStretch();
        block->addLayout(heading);
        auto *flow = new FlowLayout(5);
        for (const StarterPrompts::Prompt &prompt : group.prompts) {
            auto *chip = new StarterChip(prompt.label, prompt.prompt, this);
            // The prompt is read from the chip when clicked, not copied at connect time.
            connect(chip, &QAbstractButton::clicked, this, [this, chip] { emit promptChosen(chip->prompt()); });
            flow->addWidget(chip);
            m_chips.append(chip);
        }
        block->addLayout(flow);
        groups->addLayout(block);
    }
    column->addLayout(groups);
    column->addStretch();
}

StarterChip *ChatEmptyState::chip(const QString &label) const
{
    // Linear search; with duplicate labels the first chip wins, and an unknown label gives
    // nullptr.
    for (StarterChip *c : m_chips)
        if (c->text() == label)
            return c;
    return nullptr;
}
