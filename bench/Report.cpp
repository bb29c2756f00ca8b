/*
 * Collects timed figures and memory figures and renders them either as a fixed-width text table or
 * as indented JSON. Both renderings walk the figures in the order they were added. A baseline and
 * a ratio are shown only for a figure that names one. Each figure also gets its growth from 10,000
 * to 100,000 topics, looked up by growth() across the whole list when printing, so the two sizes
 * may be added in either order. Memory figures follow in a section or array of their own.
 */
#include "Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Decimals shrink as the value grows: 250.4 gives "250", 12.3456 gives "12.35", 0.0421 gives
// "0.042".
QString ms(double v)
{
    return v >= 100 ? QString::number(v, 'f', 0) : v >= 1 ? QString::number(v, 'f', 2) : QString::number(v, 'f', 3);
}

QJsonObject timingJson(const Timing &t)
{
    return { { "medianMs", t.medianMs }, { "minMs", t.minMs }, { "maxMs", t.maxMs } };
}

} // namespace

// Only a 100,000-topic figure has a growth. It is divided by the first 10,000-topic figure with
// the same operation and shape and a positive median, for example 840 ms over 70 ms gives 12.0.
// Zero means there is no such partner, and both renderings then print "-" or leave the key out.
double Report::growth(const Figure &figure) const
{
    if (figure.topics != 100000)
        return 0;
    for (const Figure &f : m_figures)
        if (f.operation == figure.operation && f.shape == figure.shape && f.topics == 10000 && f.timing.medianMs > 0)
            return figure.timing.medianMs / f.timing.medianMs;
    return 0;
}

QString Report::table() const
{
    QString out;
    // The header uses the same field widths as the rows below; a negative width left-aligns the
    // text.
    out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9\n")
               .arg(QStringLiteral("operation"), -26)
               .arg(QStringLiteral("shape"), -9)
               .arg(QStringLiteral("topics"), 7)
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("min..max"), 17)
               .arg(QStringLiteral("baseline ms"), 12)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("10k->100k"), 9)
               .arg(QStringLiteral("baseline / note"));
    for (const Figure &f : m_figures) {
        // A named baseline with a zero median counts as none here, which keeps the ratio column
        // from dividing by zero.
        const bool hasBaseline = !f.baselineName.isEmpty() && f.baseline.medianMs > 0;
        const double g = growth(f);
        // The last column joins the baseline name and the note with "; " when both are present.
        QString note = hasBaseline ? f.baselineName : QString();
        if (!f.note.isEmpty())
            note += (note.isEmpty() ? QString() : QStringLiteral("; ")) + f.note;
        out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9\n")
                   .arg(f.operation, -26)
                   .arg(f.shape, -9)
                   .arg(f.topics, 7)
                   .arg(ms(f.timing.medianMs), 10)
                   .arg(ms(f.timing.minMs) + QStringLiteral("..") + ms(f.timing.maxMs), 17)
                   .arg(hasBaseline ? ms(f.baseline.medianMs) : QStringLiteral("-"), 12)
                   .arg(hasBaseline ? QString::number(f.timing.medianMs / f.baseline.medianMs, 'f', 1)
                                    : QStringLiteral("-"),
                       6)
                   .arg(g > 0 ? QString::number(g, 'f', 1) : QStringLiteral("-"), 9)
                   .arg(note);
    }
    // Bytes are shown in MiB with two decimals, so 3,145,728 bytes prints as "3.00".
    if (!m_memory.isEmpty()) {
        out += QStringLiteral("\n%1 %2  %3\n")
                   .arg(QStringLiteral("memory"), -50)
                   .arg(QStringLiteral("MiB"), 9)
                   .arg(QStringLiteral("note"));
        for (const MemoryFigure &m : m_memory)
            out += QStringLiteral("%1 %2  %3\n")
                       .arg(m.name, -50)
                       .arg(QString::number(double(m.bytes) / (1024.0 * 1024.0), 'f', 2), 9)
                       .arg(m.note);
    }
    return out;
}

QByteArray Report::json() const
{
    QJsonArray figures;
    for (const Figure &f : m_figures) {
        QJsonObject o { { "operation", f.operation }, { "shape", f.shape }, { "topics", f.topics },
            { "timing", timingJson(f.timing) } };
        // Unlike the table, the JSON keeps a named baseline even when its median is zero; only the
        // ratio is dropped then.
        if (!f.baselineName.isEmpty()) {
            o.insert("baseline", f.baselineName);
            o.insert("baselineTiming", timingJson(f.baseline));
            if (f.baseline.medianMs > 0)
                o.insert("ratioToBaseline", f.timing.medianMs / f.baseline.medianMs);
        }
        if (const double g = growth(f); g > 0)
            o.insert("growth10kTo100k", g);
        if (!f.note.isEmpty())
            o.insert("note", f.note);
        figures.append(o);
    }
    QJsonArray memory;
    for (const MemoryFigure &m : m_memory)
        memory.append(QJsonObject { { "name", m.name }, { "bytes", m.bytes }, { "note", m.note } });
    return QJsonDocument(QJsonObject { { "figures", figures }, { "memory", memory } }).toJson(QJsonDocument::Indented);
}
