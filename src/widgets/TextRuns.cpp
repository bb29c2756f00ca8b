#include "widgets/TextRuns.h"

#include <algorithm>

namespace {

bool isExplicit(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

bool isMark(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

void TextRuns::add(char32_t codePoint, bool atWordEdge)
{
    const QChar::Direction direction = QChar::direction(codePoint);
    // A letter of another script than the letters before it starts a run; characters of no
    // script of their own, and marks whatever their script, stay with what they follow.
    bool breaksRun = false;
    const QChar::Script script = QChar::script(codePoint);
    if (script > QChar::Script_Common && script != m_script) {
        if (m_script <= QChar::Script_Common)
            m_script = script;
        else if (!isMark(codePoint)) {
            breaksRun = true;
            m_script = script;
        }
    }
    // A tab is a run of its own; a line separator is one with those that follow it.
    const Separator separator = codePoint == u'\t' ? Separator::tab
        : codePoint == QChar::LineSeparator        ? Separator::line
                                                   : Separator::none;
    if (m_any && (separator != m_separator || separator == Separator::tab))
        breaksRun = true;
    m_separator = separator;
    if (isExplicit(direction))
        breaksRun = true; // it changes the levels of what it holds
    followLevels(direction, breaksRun, atWordEdge);
    m_any = true;
}

void TextRuns::followLevels(QChar::Direction direction, bool breaksRun, bool atWordEdge)
{
    // Until a strong letter outside isolates gives the paragraph its direction, both are followed.
    if (m_direction != Direction::rightToLeft)
        m_leftToRight.add(direction, breaksRun, atWordEdge);
    if (m_direction != Direction::leftToRight)
        m_rightToLeft.add(direction, breaksRun, atWordEdge);
    if (m_direction != Direction::unknown)
        return;
    switch (direction) {
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
        ++m_isolates;
        break;
    case QChar::DirPDI:
        m_isolates = std::max(0, m_isolates - 1);
        break;
    case QChar::DirL:
        if (m_isolates == 0)
            m_direction = Direction::leftToRight;
        break;
    case QChar::DirR:
    case QChar::DirAL:
        if (m_isolates == 0)
            m_direction = Direction::rightToLeft;
        break;
    default:
        break;
    }
}

int TextRuns::breaks() const
{
    return m_direction == Direction::rightToLeft ? m_rightToLeft.breaks() : m_leftToRight.breaks();
}

int TextRuns::breaksInWords() const
{
    return m_direction == Direction::rightToLeft ? m_rightToLeft.breaksInWords() : m_leftToRight.breaksInWords();
}

void TextRuns::endParagraph()
{
    *this = TextRuns();
}

void TextRuns::Levels::add(QChar::Direction direction, bool breaksRun, bool atWordEdge)
{
    switch (direction) {
    case QChar::DirL:
        m_lastStrong = QChar::DirL;
        addResolved(true, levelOf(true), Number::none, breaksRun, atWordEdge);
        break;
    case QChar::DirR:
    case QChar::DirAL:
        m_lastStrong = direction;
        addResolved(false, 1, Number::none, breaksRun, atWordEdge);
        break;
    case QChar::DirEN:
        // After Arabic letters, European digits are Arabic ones; after left-to-right letters
        // (or at the start of a left-to-right paragraph), left-to-right letters.
        if (m_lastStrong == QChar::DirAL)
            addResolved(false, 2, Number::arabic, breaksRun, atWordEdge);
        else if (m_lastStrong == QChar::DirL || (m_lastStrong == QChar::DirON && m_paragraphLevel == 0))
            addResolved(true, levelOf(true), Number::european, breaksRun, atWordEdge);
        else
            addResolved(false, 2, Number::european, breaksRun, atWordEdge);
        break;
    case QChar::DirAN:
        addResolved(false, 2, Number::arabic, breaksRun, atWordEdge);
        break;
    case QChar::DirET:
        // "%" after a European number is part of it.
        if (m_neutrals == 0 && m_hasPrevious && m_previousNumber == Number::european) {
            if (breaksRun)
                addBreak(atWordEdge);
            m_previousEndsInTerminator = true;
        } else
            addNeutral(direction, breaksRun, atWordEdge);
        break;
    case QChar::DirNSM:
        // A mark on a neutral character is one more of them; one first in the paragraph takes
        // its direction.
        if (m_neutrals > 0) {
            addNeutral(m_lastNeutral, breaksRun, atWordEdge);
            break;
        }
        if (!m_hasPrevious) {
            addResolved(m_paragraphLevel == 0, m_paragraphLevel, Number::none, breaksRun, atWordEdge);
            break;
        }
        if (breaksRun && m_any)
            addBreak(atWordEdge);
        break;
    case QChar::DirBN:
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        // Marks and format characters take the level of what they follow.
        if (breaksRun && m_any)
            addBreak(atWordEdge);
        break;
    default:
        addNeutral(direction, breaksRun, atWordEdge);
        break;
    }
    m_any = true;
}

void TextRuns::Levels::addNeutral(QChar::Direction direction, bool breaksRun, bool atWordEdge)
{
    if (m_neutrals == 0) {
        m_firstNeutralBreaksRun = breaksRun && m_any;
        m_firstNeutralAtWordEdge = atWordEdge;
        m_firstNeutral = direction;
    } else if (breaksRun) {
        addBreak(atWordEdge); // within neutrals of one level
    }
    ++m_neutrals;
    m_lastNeutral = direction;
    if (direction != QChar::DirET)
        m_trailingTerminators = 0;
    else if (m_trailingTerminators++ == 0)
        m_firstTerminatorAtWordEdge = atWordEdge;
}

void TextRuns::Levels::addResolved(bool leftToRight, int level, Number number, bool breaksRun, bool atWordEdge)
{
    int neutrals = m_neutrals;
    int joined = 0; // terminators before a European number, part of it
    if (number == Number::european) {
        joined = m_trailingTerminators;
        neutrals -= joined;
    }
    // One separator between two numbers of a kind ("1.5", "12/05", "1,000") is part of them.
    if (m_neutrals == 1 && number != Number::none && number == m_previousNumber && !m_previousEndsInTerminator
        && (m_firstNeutral == QChar::DirCS || (m_firstNeutral == QChar::DirES && number == Number::european)))
        neutrals = 0;
    int before = m_previousLevel;
    if (neutrals > 0) {
        // Neutrals between characters of one direction take its level, others the paragraph's.
        const bool leftSide = m_hasPrevious ? m_previousLeftToRight : m_paragraphLevel == 0;
        const int neutralLevel = leftSide == leftToRight ? levelOf(leftToRight) : m_paragraphLevel;
        if (m_hasPrevious && (neutralLevel != m_previousLevel || m_firstNeutralBreaksRun))
            addBreak(m_firstNeutralAtWordEdge);
        before = neutralLevel;
    }
    const bool somethingBefore = m_hasPrevious || neutrals > 0;
    if (joined > 0) {
        if (somethingBefore && before != level)
            addBreak(m_firstTerminatorAtWordEdge);
        if (breaksRun)
            addBreak(atWordEdge);
    } else if (m_any && (breaksRun || (somethingBefore && before != level))) {
        addBreak(atWordEdge);
    }
    m_hasPrevious = true;
    m_previousLevel = level;
    m_previousLeftToRight = leftToRight;
    m_previousNumber = number;
    m_previousEndsInTerminator = false;
    m_neutrals = 0;
    m_trailingTerminators = 0;
    m_firstNeutralBreaksRun = false;
}

void TextRuns::Levels::addBreak(bool atWordEdge)
{
    ++m_breaks;
    m_breaksInWords += !atWordEdge;
}

bool TextRuns::Levels::endsInABreak() const
{
    // Neutrals at the end of the paragraph take its level.
    return m_neutrals > 0 && m_hasPrevious && (m_previousLevel != m_paragraphLevel || m_firstNeutralBreaksRun);
}

int TextRuns::Levels::breaks() const
{
    return m_breaks + endsInABreak();
}

int TextRuns::Levels::breaksInWords() const
{
    return m_breaksInWords + (endsInABreak() && !m_firstNeutralAtWordEdge);
}
