#pragma once
// The recent plan files kept in the user's profile ("Plan1" to "Plan4").
#include "core/plans/RecentPlans.h"
#include "core/shell/RecentFiles.h"

namespace velarin {

class ProfileRecentPlans : public RecentPlans {
public:
    explicit ProfileRecentPlans(const AppSettings& settings) : m_files(settings) {}

    void add(const QString& path) override
    {
        m_files.load();
        m_files.add(path);
    }
    QStringList paths() const override;

private:
    mutable RecentFiles m_files;
};

} // namespace velarin
