#pragma once

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace velunor::testing {

// The year plans teachers published, kept beside the checkout in ../shared/real-plans or in the
// folder VELUNOR_REAL_PLANS names.
inline QString realPlan(const char* name)
{
    return qEnvironmentVariable("VELUNOR_REAL_PLANS", QStringLiteral(VELUNOR_REAL_PLANS)) + u'/' + QString::fromLatin1(name);
}

// Whether the plans are there; their absence fails the test under CI, elsewhere the test is to
// be skipped.
inline bool realPlansThere()
{
    const QString folder = QFileInfo(realPlan("README.md")).path();
    if (QFileInfo::exists(folder + QStringLiteral("/README.md")))
        return true;
    if (qEnvironmentVariable("CI") == u"true")
        ADD_FAILURE() << "the real plans are missing at " << folder.toStdString();
    return false;
}

}  // namespace velunor::testing
