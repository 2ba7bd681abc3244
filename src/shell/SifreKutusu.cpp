/*
 * Provides a password line edit whose echo character is always "*". A proxy style answers only the
 * password-character hint and passes every other hint to the underlying style.
 */
#include "shell/SifreKutusu.h"

#include <QProxyStyle>

namespace shell {

namespace {
class StarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}  // namespace

SifreKutusu::SifreKutusu(QWidget *parent) : QLineEdit(parent) {
    auto *style = new StarStyle;
    // setStyle does not take ownership, so the style is parented to the field and is deleted along
    // with it.
    style->setParent(this);
    setStyle(style);
    setEchoMode(QLineEdit::Password);
}

}  // namespace shell
