#pragma once
// The recently used plan files of the plan menu (four at most, kept in the
// user's settings).  The settings' recent-file lists implement it.
#include <QString>
#include <QStringList>

namespace velarin {

class RecentPlans {
public:
    static constexpr int kShown = 4;

    virtual ~RecentPlans() = default;
    // Puts path first, unless it is listed already in any letter case.
    virtual void add(const QString& path) = 0;
    // The paths, most recent first.
    virtual QStringList paths() const = 0;
};

} // namespace velarin
