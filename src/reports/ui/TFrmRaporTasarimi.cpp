/*
 * Lists the report catalogue grouped by report group and opens a chosen template in the designer.
 * The constructor walks the IBDRapor rows, starting a new bold top-level item whenever GRUBU
 * changes and storing each report's DOSYAADI in its child item's UserRole data. seciliDosya()
 * reads that data only from child items. tasarla() turns it into a path, loads it through TDMRapor
 * and runs a modal TFrmTasarimci on the loaded template, calling tasarimciKancasi first when it is
 * set.
 */
#include "reports/ui/TFrmRaporTasarimi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "reports/TDMRapor.h"
#include "reports/ui/TFrmTasarimci.h"
#include "store/Dataset.h"
#include "store/FbError.h"

namespace reports::ui {

// Empty unless someone assigns it; tasarla() calls it only when set.
std::function<void(TFrmTasarimci &)> tasarimciKancasi;

TFrmRaporTasarimi::TFrmRaporTasarimi(TDMRapor &rapor, shell::Prompter &prompter, QWidget *parent)
    : QDialog(parent), rapor_(rapor), prompter_(prompter) {
    setObjectName(QStringLiteral("FrmRaporTasarimi"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı"));
    auto *layout = new QVBoxLayout(this);
    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("RaporListesi"));
    list_->setHeaderLabels({QStringLiteral("Rapor Adı")});
    list_->setRootIsDecorated(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(list_, 1);

    store::Dataset &r = rapor_.dm().reports.IBDRapor;
    if (!r.isActive()) r.open();
    QTreeWidgetItem *group = nullptr;
    QString groupName;
    const int fAd = r.fieldIndex(QStringLiteral("RAPORADI"));
    const int fGrup = r.fieldIndex(QStringLiteral("GRUBU"));
    const int fDosya = r.fieldIndex(QStringLiteral("DOSYAADI"));
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString g = r.valueAt(i, fGrup).toString();
        // Grouping follows row order, so rows with groups A, A, B, A give three group items: A, B
        // and A again.
        if (!group || g != groupName) {
            group = new QTreeWidgetItem(list_, {QStringLiteral("Rapor Grubu : %1").arg(g)});
            QFont f = group->font(0);
            f.setBold(true);
            group->setFont(0, f);
            groupName = g;
        }
        auto *item = new QTreeWidgetItem(group, {r.valueAt(i, fAd).toString()});
        // The file name rides on the item, and seciliDosya() reads it back.
        item->setData(0, Qt::UserRole, r.valueAt(i, fDosya).toString());
    }
    list_->expandAll();
    // The first report of the first group is preselected when there is one.
    if (list_->topLevelItemCount() > 0 && list_->topLevelItem(0)->childCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0)->child(0));
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // Group items have no parent, so double-clicking them does not open the designer.
        if (item->parent()) tasarla();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *design = new QPushButton(QStringLiteral("Tasarla"));
    design->setObjectName(QStringLiteral("Tasarla"));
    auto *exit = new QPushButton(QStringLiteral("Çıkış"));
    exit->setObjectName(QStringLiteral("Cikis"));
    design->setAutoDefault(false);
    exit->setAutoDefault(false);
    buttons->addWidget(design);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(design, &QPushButton::clicked, this, [this] { tasarla(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 480);
}

QString TFrmRaporTasarimi::seciliDosya() const {
    const QTreeWidgetItem *item = list_->currentItem();
    return item && item->parent() ? item->data(0, Qt::UserRole).toString() : QString();
}

void TFrmRaporTasarimi::tasarla() {
    const QString file = seciliDosya();
    // Nothing happens for a group, or when nothing is chosen.
    if (file.isEmpty()) return;
    const QString path = rapor_.sablonYolu(file);
    QString error;
    // A load failure is shown as a warning, and the designer is not opened.
    if (!rapor_.sablonYukle(path, &error)) {
        prompter_.warning(error);
        return;
    }
    // A template not there yet is started on a blank page and made by saving.
    if (rapor_.sablon().isEmpty()) rapor_.sablon() = ReportTemplate::blank();
    // The designer edits rapor_.sablon() in place by reference, so its changes stay in the report
    // module after it closes.
    TFrmTasarimci designer(rapor_.sablon(), path, &rapor_, prompter_, this);
    if (tasarimciKancasi) tasarimciKancasi(designer);
    designer.exec();
}

}  // namespace reports::ui
