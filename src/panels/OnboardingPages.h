#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The fixed contents of the onboarding pages: the feature rows of the three middle pages.
namespace OnboardingPages {

struct Feature
{
    QString symbol;
    QColor color;
    QString caption; // display text of a shortcut or gesture
    QString description;
};

struct FeaturePage
{
    QString symbol;
    QColor color;
    QString title;
    int listWidth; // the feature list is at most this wide
    QList<Feature> features;
};

// Pages 1 to 3: "Infinite Canvas", "AI-Powered" and "Stay Organized".
const QList<FeaturePage> &featurePages();

} // namespace OnboardingPages
