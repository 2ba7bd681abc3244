/*
 * Swaps the tool bar's extension button icon and the left, back, right and forward arrows for the
 * program's own painted icons. Every other standard icon comes from the underlying platform style.
 */
#include "widgets/ProgramStili.h"

#include "widgets/Simgeler.h"

namespace widgets {

ProgramStili::ProgramStili() = default;

QIcon ProgramStili::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const {
    switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
        case SP_ToolBarVerticalExtensionButton:
            return simge(Simge::Devami);
        case SP_ArrowLeft:
        case SP_ArrowBack:
            return simge(Simge::SolOk);
        case SP_ArrowRight:
        case SP_ArrowForward:
            return simge(Simge::SagOk);
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
    }
}

}  // namespace widgets
