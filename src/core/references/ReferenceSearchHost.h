#pragma once
// What the reference key search asks of the reference window: the reference
// being edited is saved before a row search, and a reference chosen in the
// result list becomes the window's current reference.
#include <QString>

namespace velarin {

class ReferenceSearchHost {
public:
    virtual ~ReferenceSearchHost() = default;

    // Saves the reference being edited (asking first when it is linked to no
    // idea); whatever the outcome, the search goes on.
    virtual void saveReference() = 0;
    // Makes docRef the current reference of the reference window, the current
    // one saved first.
    virtual void openReference(const QString& docRef) = 0;
};

} // namespace velarin
