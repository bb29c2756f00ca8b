/*
 * Builds the onboarding sheet: a stack of fixed-size pages above a bar of page dots, Skip and
 * Next. The stack holds a welcome page, one page per feature page entry, and a closing page of
 * template cards and start buttons. setCurrentPage keeps the stack, the dots and the buttons'
 * visibility in step. Every way out goes through close, which sets the presented binding to false;
 * the template and AI choices first post a command through CommandCenter. lastPageControl finds
 * the closing page's controls by object name.
 */
#include "panels/OnboardingView.h"

#include "widgets/UiStyle.h"
#include "widgets/SymbolIcon.h"
#include "editor/CommandCenter.h"
#include "model/MindMap.h"
#include "panels/OnboardingPages.h"
#include "panels/PageDots.h"
#include "widgets/PanelStyle.h"
#include "panels/SymbolView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a centred label whose text colour is the primary ink, or with secondary the secondary ink,
// of the label's own palette, at the given opacity.
QLabel *makeText(const QString &text, const QFont &font, QWidget *parent, double opacity = 1.0, bool secondary = false)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    const QPalette p = label->palette();
    const QColor ink = secondary ? PanelStyle::secondary(p) : PanelStyle::primary(p);
    UiStyle::setTextColor(label, PanelStyle::withAlpha(ink, opacity));
    return label;
}

// Starts a page's column with 28-point margins and a leading stretch. Callers end with a stretch
// of their own, so the content sits centred vertically.
QVBoxLayout *pageColumn(QWidget *page, int spacing)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(spacing);
    column->addStretch();
    return column;
}

// Lays out symbol, caption and description in one row. The caption column is at least 150 wide, so
// captions line up across the rows of a page.
QWidget *featureRow(const OnboardingPages::Feature &feature, int rowWidth, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto *symbol = new QLabel(row);
    symbol->setPixmap(SymbolIcon::pixmap(feature.symbol, feature.color, 14));
    symbol->setFixedWidth(20);
    symbol->setAlignment(Qt::AlignCenter);
    QFont mono = PanelStyle::font(11, QFont::DemiBold);
    mono.setFamilies({ QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace") });
    mono.setStyleHint(QFont::Monospace);
    auto *caption = new QLabel(feature.caption, row);
    caption->setFont(mono);
    caption->setMinimumWidth(std::max(150, caption->sizeHint().width()));
    QPalette accent = caption->palette();
    accent.setColor(QPalette::WindowText, PanelStyle::accent(accent));
    caption->setPalette(accent);
    auto *description = makeText(feature.description, PanelStyle::font(12), row, 1.0, true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A description longer than the row wraps onto a second line.
    const int descriptionWidth = rowWidth - symbol->width() - caption->minimumWidth() - 2 * line->spacing();
    description->setWordWrap(true);
    // The width left for the description, for example 340 - 20 - 150 - 2 × 10 = 150, gives the
    // height its wrapped text needs. That height becomes its minimum, so the row does not cut the
    // text off.
    description->setMinimumHeight(description->heightForWidth(descriptionWidth));
    line->addWidget(symbol);
    line->addWidget(caption);
    line->addWidget(description, 1);
    return row;
}

// Stacks a 36-point gradient symbol over a 22-point bold title, both centred.
QWidget *pageHeader(const QString &symbol, const QColor &color, const QString &title, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new SymbolView(symbol, 36, SymbolView::gradientOf(color), header), 0, Qt::AlignHCenter);
    QFont font = PanelStyle::font(22, QFont::Bold);
    column->addWidget(makeText(title, font, header), 0, Qt::AlignHCenter);
    return header;
}

} // namespace

// pageCount sets only the dots and which page counts as last. It is raised to at least 1, so the
// clamp range in setCurrentPage is never empty.
OnboardingView::OnboardingView(Binding<bool> isPresented, int currentPage, int pageCount, QWidget *parent)
    : QWidget(parent)
    , m_isPresented(std::move(isPresented))
    , m_currentPage(currentPage)
    , m_pageCount(std::max(1, pageCount))
{
    setFixedWidth(sheetWidth);
    m_pages = new QStackedWidget(this);
    m_pages->setFixedSize(sheetWidth, pageHeight);
    // The stack puts the welcome page at index 0 and the feature pages after it in list order. The
    // ready page comes last, which lastPageControl relies on.
    m_pages->addWidget(makeWelcomePage());
    for (int i = 0; i < OnboardingPages::featurePages().size(); ++i)
        m_pages->addWidget(makeFeaturePage(i));
    m_pages->addWidget(makeReadyPage());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pages);
    column->addWidget(makeNavigationBar());
    // Called only after the navigation bar exists, since it updates the dots and buttons; it also
    // clamps the page it is given.
    setCurrentPage(currentPage);
}

QWidget *OnboardingView::makeWelcomePage()
{
    auto *page = new QWidget(m_pages);
    QVBoxLayout *column = pageColumn(page, 16);
    column->addWidget(
        new SymbolView(QStringLiteral("tree.fill"), 56,
            SymbolView::diagonalGradient(QColor::fromRgbF(0.55f, 0.35f, 0.85f), QColor::fromRgbF(0.75f, 0.55f, 0.95f)),
            page),
        0, Qt::AlignHCenter);
    column->addWidget(
        makeText(tr("Welcome to Corvanta"), PanelStyle::font(26, QFont::Bold), page), 0, Qt::AlignHCenter);
    QLabel *text = makeText(tr("Visual thinking for your desktop.\nMap ideas, plan projects, and let AI help you explore."),
        PanelStyle::body(), page, 1.0, true);
    text->setWordWrap(true);
    text->setFixedWidth(360);
    // A fixed width and a minimum height for the wrapped text keep its two lines from being cut
    // off by the layout.
    text->setMinimumHeight(text->heightForWidth(360));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch();
    return page;
}

QWidget *OnboardingView::makeFeaturePage(int index)
{
    const OnboardingPages::FeaturePage &content = OnboardingPages::featurePages().at(index);
    auto *page = new QWidget(m_pages);
    QVBoxLayout *column = pageColumn(page, 20);
    column->addWidget(pageHeader(content.symbol, content.color, content.title, page));
    auto *list = new QWidget(page);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    for (const OnboardingPages::Feature &feature : content.features)
        rows->addWidget(featureRow(feature, content.listWidth, list));
    list->setFixedWidth(content.listWidth);
    column->addWidget(list, 0, Qt::AlignHCenter);
    // Index 1 is the second feature page, the only one that gets a note under its list.
    if (index == 1) {
        QLabel *note = makeText(tr("Works offline with Smart mode, or connect Claude / OpenAI in Settings."),
            PanelStyle::caption(), page, 1.0, true);
        note->setWordWrap(true);
        note->setFixedWidth(340);
        note->setMinimumHeight(note->heightForWidth(340));
        column->addWidget(note, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    return page;
}

QWidget *OnboardingView::makeReadyPage()
{
    auto *page = new QWidget(m_pages);
    QVBoxLayout *column = pageColumn(page, 20);
    column->addWidget(new SymbolView(QStringLiteral("sparkle"), 40,
                          SymbolView::diagonalGradient(PanelStyle::systemOrange(), PanelStyle::systemPink()), page),
        0, Qt::AlignHCenter);
    column->addWidget(makeText(tr("Ready to go!"), PanelStyle::font(24, QFont::Bold), page), 0, Qt::AlignHCenter);
    column->addWidget(makeText(tr("Start with a template or a blank canvas."), PanelStyle::body(), page, 1.0, true), 0,
        Qt::AlignHCenter);

    auto *cards = new QVBoxLayout;
    cards->setSpacing(10);
    const QList<MindMap::Template> &templates = MindMap::templates();
    // Templates go in rows of three, each centred by stretches on both sides, so seven templates
    // give rows of three, three and one.
    for (qsizetype start = 0; start < templates.size(); start += 3) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addStretch();
        for (qsizetype i = start; i < std::min(start + 3, templates.size()); ++i) {
            const MindMap::Template &t = templates.at(i);
            auto *card = new QToolButton(page);
            // The object name is the template name, which lastPageControl uses to find the card.
            card->setObjectName(t.name);
            card->setText(t.name);
            card->setIcon(SymbolIcon::icon(t.icon, PanelStyle::primary(palette()), 16));
            card->setIconSize(QSize(16, 16));
            card->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            card->setFont(PanelStyle::font(10));
            card->setFixedSize(90, 50);
            // The name is captured by copy, so the lambda holds its own string.
            connect(card, &QToolButton::clicked, this, [this, name = t.name] { startFromTemplate(name); });
            row->addWidget(card);
        }
        row->addStretch();
        cards->addLayout(row);
        if (start == 0 && templates.size() > 3)
            continue;
    }
    column->addLayout(cards);

    QFrame *divider = UiStyle::hairline(page);
    divider->setFixedWidth(200);
    column->addWidget(divider, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    auto *generate
        = new QPushButton(SymbolIcon::icon(QStringLiteral("sparkles"), Qt::white, 14), tr("Generate with AI"), page);
    // The object names let lastPageControl find these buttons.
    generate->setObjectName(QStringLiteral("Generate with AI"));
    QPalette purple = generate->palette();
    purple.setColor(QPalette::Button, PanelStyle::systemPurple());
    purple.setColor(QPalette::ButtonText, Qt::white);
    generate->setPalette(purple);
    generate->setAutoDefault(false);
    connect(generate, &QPushButton::clicked, this, &OnboardingView::generateWithAI);
    auto *blank = new QPushButton(tr("Start Blank"), page);
    blank->setObjectName(QStringLiteral("Start Blank"));
    blank->setAutoDefault(false);
    connect(blank, &QPushButton::clicked, this, &OnboardingView::startBlank);
    buttons->addStretch();
    buttons->addWidget(generate);
    buttons->addWidget(blank);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addStretch();
    column->addWidget(
        makeText(tr("Reopen anytime from Help \u2192 Corvanta Quick Start"), PanelStyle::caption2(), page, 0.6, true),
        0, Qt::AlignHCenter);
    return page;
}

QWidget *OnboardingView::makeNavigationBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(28, 0, 28, 20);
    m_dots = new PageDots(m_pageCount, bar);
    // A picked dot jumps straight to its page through the same clamping path that Next uses.
    connect(m_dots, &PageDots::picked, this, &OnboardingView::setCurrentPage);
    m_skip = new QPushButton(tr("Skip"), bar);
    m_skip->setFlat(true);
    m_skip->setFont(PanelStyle::callout());
    m_skip->setAutoDefault(false);
    QPalette secondary = m_skip->palette();
    secondary.setColor(QPalette::ButtonText, PanelStyle::secondary(secondary));
    m_skip->setPalette(secondary);
    connect(m_skip, &QPushButton::clicked, this, &OnboardingView::skip);
    m_next = new QPushButton(tr("Next"), bar);
    m_next->setDefault(true);
    QPalette accent = m_next->palette();
    accent.setColor(QPalette::Button, PanelStyle::accent(accent));
    accent.setColor(QPalette::ButtonText, accent.color(QPalette::HighlightedText));
    m_next->setPalette(accent);
    connect(m_next, &QPushButton::clicked, this, &OnboardingView::next);
    row->addWidget(m_dots);
    row->addStretch();
    row->addWidget(m_skip);
    row->addWidget(m_next);
    return bar;
}

void OnboardingView::setCurrentPage(int page)
{
    // The page is clamped first to the dot range, then to the pages that were built. With 7 dots
    // and 5 pages, page 6 shows stack index 4 while dot 6 is marked.
    m_currentPage = std::clamp(page, 0, m_pageCount - 1);
    m_pages->setCurrentIndex(std::min(m_currentPage, m_pages->count() - 1));
    m_dots->setCurrent(m_currentPage);
    // On the last page Skip and Next are hidden, leaving that page's own buttons as the way out.
    const bool last = m_currentPage >= m_pageCount - 1;
    m_skip->setVisible(!last);
    m_next->setVisible(!last);
}

void OnboardingView::next()
{
    // On the last page this stays put rather than wrapping around.
    setCurrentPage(std::min(m_currentPage + 1, m_pageCount - 1));
}

void OnboardingView::skip()
{
    close();
}

void OnboardingView::generateWithAI()
{
    // The command is posted by name before the sheet closes.
    CommandCenter::shared().post(QStringLiteral("aiGenerate"));
    close();
}

void OnboardingView::startFromTemplate(const QString &name)
{
    // The template name travels with the command as its argument.
    CommandCenter::shared().post(QStringLiteral("newFromTemplate"), name);
    close();
}

void OnboardingView::startBlank()
{
    close();
}

void OnboardingView::close()
{
    // Closing only sets the bound flag to false, and the widget itself is left as it is.
    m_isPresented.set(false);
}

QWidget *OnboardingView::lastPageControl(const QString &name) const
{
    // Searches only the last stacked page; findChild returns null when no child there has that
    // name.
    return m_pages->widget(m_pages->count() - 1)->findChild<QWidget *>(name);
}
