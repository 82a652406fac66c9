#pragma once
// The desktop clipboard as the clipboard commands see it: plain text, RTF and
// the program's link format.
#include "core/mainwindow/EditCommand.h"

namespace velarin {

class DesktopClipboard : public EditClipboard {
public:
    // The MIME type of links between programs: "application|topic!item".
    static constexpr const char* kLinkType = "application/x-velarin-link";

    ClipboardContent content() const override;
    void put(const ClipboardContent& content) override;
};

} // namespace velarin
