#pragma once

#include "Measurement.h"

#include <QList>
#include <QString>

// One measured figure with the baseline it is compared against.
struct Figure
{
    Figure(QString op, QString shapeName, int topicCount)
        : operation(std::move(op))
        , shape(std::move(shapeName))
        , topics(topicCount)
    {
    }

    QString operation; // e.g. "read JSON"
    QString shape; // e.g. "balanced"
    int topics = 0;
    Timing timing;
    QString baselineName; // e.g. "simdjson parse"; empty when there is none
    Timing baseline;
    QString note; // a goal or a remark printed beside the figure
};

// A memory figure in bytes.
struct MemoryFigure
{
    QString name;
    qint64 bytes = 0;
    QString note;
};

// Collects figures and prints them as a table or as JSON.
class Report
{
public:
    void add(const Figure &figure) { m_figures.append(figure); }
    void add(const MemoryFigure &figure) { m_memory.append(figure); }

    QString table() const;
    QByteArray json() const;

private:
    // Median at 100k divided by the median at 10k of the same operation and shape, or 0.
    double growth(const Figure &figure) const;

    QList<Figure> m_figures;
    QList<MemoryFigure> m_memory;
};
