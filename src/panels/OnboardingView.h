#pragma once

#include "widgets/Binding.h"

#include <QWidget>

class PageDots;
class QPushButton;
class QStackedWidget;

// The welcome sheet: five pages introducing the canvas, the AI features and the organising
// tools, and a last page that starts the user off with AI, a template or a blank canvas. It
// does not touch the map: its last page posts "aiGenerate" or "newFromTemplate" for the main
// window, and every way out closes the sheet through the host's flag.
class OnboardingView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 520;
    static constexpr int pageHeight = 420;

    OnboardingView(Binding<bool> isPresented, int currentPage = 0, int pageCount = 5, QWidget *parent = nullptr);

    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    void setCurrentPage(int page);
    // Shows the next page; stays on the last.
    void next();
    void skip();
    void generateWithAI();
    void startFromTemplate(const QString &name);
    void startBlank();

    PageDots *dots() const { return m_dots; }
    QPushButton *skipButton() const { return m_skip; }
    QPushButton *nextButton() const { return m_next; }
    // The button of a named control on the last page ("Generate with AI", "Start Blank", or a
    // template's name).
    QWidget *lastPageControl(const QString &name) const;

private:
    QWidget *makeWelcomePage();
    QWidget *makeFeaturePage(int index);
    QWidget *makeReadyPage();
    QWidget *makeNavigationBar();
    void close();

    Binding<bool> m_isPresented;
    int m_currentPage;
    int m_pageCount;
    QStackedWidget *m_pages = nullptr;
    PageDots *m_dots = nullptr;
    QPushButton *m_skip = nullptr;
    QPushButton *m_next = nullptr;
};
