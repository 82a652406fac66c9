#pragma once
// The rest of the program as the idea tests see it: each call is recorded, and
// a test sets what it answers.
#include "core/ideas/IdeaWorkspace.h"

#include <QStringList>
#include <functional>

namespace velarin::test {

struct RecordingIdeaLinks final : IdeaProgramLinks {
    std::function<void(qint16 origin, const QString& identifier)> onRequest;
    int quitAsked = 0;
    QStringList inOutline;
    QStringList referencesChanged;
    QStringList removedFromList;

    void requestIdea(qint16 origin, const QString& identifier) override
    {
        if (onRequest)
            onRequest(origin, identifier);
    }
    bool quitApplication() override { return ++quitAsked, false; }
    bool outlineHoldsIdea(const QString& identifier) const override { return inOutline.contains(identifier); }
    bool aroundReferenceChange(const QString& reference, const std::function<bool()>& change) override
    {
        referencesChanged << reference;
        return change();
    }
    void removeFromIdeaList(const QString& identifier) override { removedFromList << identifier; }
};

} // namespace velarin::test
