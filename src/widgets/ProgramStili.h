#pragma once

#include <QProxyStyle>

namespace widgets {

// The programs' style: the platform's own, with the standard icons that the first windows show
// (a bar's "»", the calendar's month arrows) drawn from the program's icon set. Those icons
// are then painted rather than read from image files, which spares loading every image-format
// plugin while the first window opens.
class ProgramStili : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStili();
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

}  // namespace widgets
