#pragma once

#include <QLineEdit>

namespace shell {

// A password field that shows every character as "*".
class SifreKutusu : public QLineEdit {
    Q_OBJECT
public:
    explicit SifreKutusu(QWidget *parent = nullptr);
};

}  // namespace shell
