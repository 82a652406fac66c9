#pragma once
// "fInfos": the read-only report of the session's technical state, for support
// and diagnosis.
#include <QDialog>
#include <QStringList>

class QLabel;
class QTreeWidget;

namespace velarin::ui {

class InfoWindow : public QDialog {
public:
    // lines: the report's lines ("caption<TAB>value" or a caption alone);
    // opened: the date and time of opening as shown at the top.
    InfoWindow(const QStringList& lines, const QString& opened, QWidget* parent = nullptr);

private:
    QLabel* m_opened;
    QTreeWidget* m_list;
};

} // namespace velarin::ui
