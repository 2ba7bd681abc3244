/*
 * Turns a report template and its data into prepared pages of placed items. For each template
 * page, LayoutRun groups the bands into master/detail blocks with their headers, footers and group
 * bands, and compiles text expressions and aggregates. It then prints the blocks row by row,
 * laying each band out, stretching objects to their text and placing it at the current y. Page
 * breaks, page headers and footers, reprinted headers and multi-column lines are handled along the
 * way. LayoutRun is also the evaluation context, serving fields at the iterated row, variables and
 * aggregate values. Texts that use the page count are refilled once all pages exist.
 */
#include "reports/ReportLayout.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "reports/DisplayFormats.h"
#include "reports/Expression.h"
#include "reports/TextMeasurer.h"

namespace reports {

namespace {

// Stands for the page count until every page is known.
const QChar kTotalPagesMark(0xE000);
// Nesting limit for variables whose values refer to other variables. Evaluation past it yields an
// invalid value, which also ends a variable that refers to itself.
constexpr int kMaxVariableDepth = 16;

// One laid-out band: its height and its items at band-relative positions. For items whose text
// holds the page count mark it also keeps the item index, object and unresolved text; deferred and
// deferredText share indexes.
struct BandInstance {
    double height = 0;
    std::vector<PageItem> items;  // relative to the band's left margin corner
    std::vector<std::pair<size_t, const ReportObject *>> deferred;
    std::vector<QString> deferredText;
};

// A data band with the header, footer and group bands found around it, and its detail blocks
// nested below. A deque keeps earlier blocks at stable addresses while more are appended, which
// buildTree's lastMaster and lastDetail pointers depend on.
struct DataBlock {
    const Band *data = nullptr;
    const Band *header = nullptr;
    const Band *footer = nullptr;
    std::vector<const Band *> groupHeaders;  // outermost first
    std::vector<const Band *> groupFooters;  // same index as its header (may be null)
    std::deque<DataBlock> details;
};

// Running state of one SUM, COUNT, AVG, MIN or MAX call. Each row of dataBand feeds it, and it is
// reset after container is output.
struct Aggregate {
    QString function;
    const ExprNode *argument = nullptr;
    const Band *dataBand = nullptr;
    const Band *container = nullptr;
    double sum = 0, min = 0, max = 0;
    int count = 0;
    void reset() {
        sum = min = max = 0;
        count = 0;
    }
};

// A placed text item whose page count mark is still to be replaced, found by page and item index.
struct Deferred {
    size_t page, item;
    const ReportObject *object;
    QString text;
};

class LayoutRun : public EvalContext {
public:
    LayoutRun(const ReportTemplate &t, ReportDataProvider &data, const LayoutOptions &opt)
        : t_(t), data_(data), opt_(opt) {}

    // An empty template gives one blank A4 page of 210×297 mm.
    PreparedReport run() {
        if (t_.isEmpty()) {
            PreparedPage blank;
            blank.sizeMm = QSizeF(210, 297);
            out_.pages.push_back(std::move(blank));
            return std::move(out_);
        }
        bool first = true;
        for (const auto &p : t_.pages) {
            // Pages left out do not clear first, so the first printed page never closes a page
            // before it.
            if (!hasRowsOrMayBeEmpty(*p)) continue;
            // Each later template page starts on a fresh page, closing the previous one with its
            // footers.
            if (!first) endPage(false);
            printPage(*p, first);
            first = false;
        }
        // The final page's footers get last=true so printOnLastPage applies.
        endPage(true);
        // When every template page was left out, one blank page of the first template page's paper
        // size is produced.
        if (out_.pages.empty()) {
            PreparedPage blank;
            blank.sizeMm = QSizeF(t_.pages.front()->paperWidth, t_.pages.front()->paperHeight);
            out_.pages.push_back(std::move(blank));
        }
        // Only now is the page count known.
        resolveTotalPages();
        return std::move(out_);
    }

    // EvalContext
    QVariant field(const QString &dataSet, const QString &field) override {
        ReportDataSource *src = source(dataSet);
        if (!src) {
            warn(QStringLiteral("Rapor şablonunda bilinmeyen veri kümesi: %1").arg(dataSet));
            return {};
        }
        // Field indexes are cached per data set and field without case. The separator character
        // keeps the pair "a","bc" apart from "ab","c".
        const QString key = dataSet.toLower() + u'\x1f' + field.toLower();
        auto it = fieldIndexes_.find(key);
        // Unknown fields cache -1, so the source is asked once; the warning is deduplicated by
        // warn.
        if (it == fieldIndexes_.end()) it = fieldIndexes_.insert(key, src->fieldIndex(field));
        if (*it < 0) {
            warn(QStringLiteral("Rapor şablonunda bilinmeyen alan: %1.\"%2\"").arg(dataSet, field));
            return {};
        }
        const auto row = iterRows_.constFind(dataSet.toLower());
        // The row a data band is iterating over this set wins; otherwise the source's own current
        // row is used.
        const int r = row != iterRows_.constEnd() ? *row : src->currentRow();
        // A row out of range, e.g. an empty set read outside its band, gives an invalid value.
        if (r < 0 || r >= src->rowCount()) return {};
        return src->value(r, *it);
    }

    QVariant variable(const QString &name) override {
        const QString n = name.toLower();
        // Page and line numbers are returned as double, like other numbers in expressions.
        if (n == u"page#" || n == u"page") return static_cast<double>(pageNo_);
        // The page count is the mark character, replaced by resolveTotalPages after layout.
        if (n == u"totalpages#" || n == u"totalpages") return QString(kTotalPagesMark);
        if (n == u"line#" || n == u"line") return static_cast<double>(lineNo_);
        if (n == u"date") return opt_.today;
        if (n == u"time") return opt_.now;
        if (n == u"now") return QDateTime(opt_.today, opt_.now);
        QString expression;
        bool found = false;
        // Variables from the options override template variables of the same name. Both are
        // matched without case.
        for (auto it = opt_.variables.constBegin(); it != opt_.variables.constEnd(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                expression = it.value();
                found = true;
                break;
            }
        }
        if (!found) {
            if (const ReportVariable *v = t_.variable(name)) {
                expression = v->value;
                found = true;
            }
        }
        if (!found) {
            warn(QStringLiteral("Rapor şablonunda bilinmeyen değişken: %1").arg(name));
            return {};
        }
        // A blank expression gives an empty text rather than an invalid value.
        if (expression.trimmed().isEmpty()) return QString();
        if (depth_ >= kMaxVariableDepth) return {};
        // Parsed once per variable name and expression. A parse failure is cached as null, so it
        // warns once and reads invalid afterwards.
        auto cached = variableExprs_.find(n + u'\x1f' + expression);
        if (cached == variableExprs_.end()) {
            QString error;
            std::shared_ptr<ExprNode> e = parseExpression(expression, &error);
            if (!e) warn(QStringLiteral("%1 değişkeninin değeri hatalı: %2").arg(name, error));
            cached = variableExprs_.insert(n + u'\x1f' + expression, e);
        }
        if (!*cached) return {};
        // depth_ counts nested variable evaluations. At kMaxVariableDepth the innermost one
        // returns invalid.
        ++depth_;
        const QVariant v = evaluate(**cached, *this);
        --depth_;
        return v;
    }

    QVariant aggregate(const ExprNode &call) override {
        // A call without a registered index reads 0.0.
        if (call.aggregate < 0 || call.aggregate >= static_cast<int>(aggregates_.size()))
            return 0.0;
        const Aggregate &a = aggregates_[call.aggregate];
        if (a.function == u"COUNT") return static_cast<double>(a.count);
        // AVG over no counted rows is 0; MIN and MAX stay 0 until a row is counted.
        if (a.function == u"AVG") return a.count ? a.sum / a.count : 0.0;
        if (a.function == u"MIN") return a.min;
        if (a.function == u"MAX") return a.max;
        // SUM is the remaining function.
        return a.sum;
    }

    void warn(const QString &text) override {
        // Each distinct message is reported once per run, in first-seen order.
        if (warned_.contains(text)) return;
        warned_.insert(text);
        out_.warnings << text;
    }

private:
    ReportDataSource *source(const QString &name) {
        const QString key = name.toLower();
        auto it = sources_.find(key);
        // The provider's answer, null included, is cached per lower-cased name.
        if (it == sources_.end()) it = sources_.insert(key, data_.source(name));
        return *it;
    }

    // ---- preparing a template page ----

    void compileObject(const ReportObject &o, const Band &band) {
        // Only text objects with expressions enabled are compiled; objectText returns all others
        // as written.
        if (o.kind != ObjectKind::Text || !o.allowExpressions) return;
        std::vector<TextPart> parts = splitTextTemplate(o.text);
        for (TextPart &p : parts)
            if (p.expr) registerAggregates(*p.expr, band);
        // Keyed by object address, so the template must outlive the run.
        compiled_[&o] = std::move(parts);
    }

    void registerAggregates(ExprNode &n, const Band &container) {
        // Arguments first, so aggregates nested in another's argument are registered too.
        for (auto &a : n.args)
            registerAggregates(*a, container);
        if (n.kind != ExprNode::Kind::Call || !isAggregateFunction(n.name)) return;
        Aggregate a;
        a.function = n.name;
        a.container = &container;
        // COUNT names its band as the first argument, the others as the second: COUNT(Band) but
        // SUM(x, Band).
        const size_t bandArg = n.name == u"COUNT" ? 0 : 1;
        if (n.name != u"COUNT" && !n.args.empty()) a.argument = n.args[0].get();
        // A band is given as a bare variable name; any other argument leaves the band to the
        // defaults below.
        if (n.args.size() > bandArg && n.args[bandArg]->kind == ExprNode::Kind::Variable)
            a.dataBand = t_.findBand(n.args[bandArg]->name);
        // Otherwise the data band that buildTree linked to the containing header, footer or group
        // band is used, else the page's first master band.
        if (!a.dataBand) a.dataBand = defaultDataBand_.value(&container, firstMaster_);
        // The aggregate is still registered without a usable data band. It then never accumulates
        // and reads 0.
        if (!a.dataBand || !a.dataBand->isData())
            warn(QStringLiteral("Toplam için veri bandı bulunamadı: %1").arg(n.name));
        // The node keeps its index into aggregates_ for aggregate() to read.
        n.aggregate = static_cast<int>(aggregates_.size());
        aggregates_.push_back(a);
    }

    void buildTree(const ReportPage &page) {
        std::vector<const Band *> bands;
        // Page-level bands are kept singly, so a later band of a kind replaces an earlier one.
        // Child bands are reached only by name from their parent.
        for (const auto &b : page.bands) {
            if (!b->visible) continue;
            switch (b->kind) {
                case BandKind::ReportTitle:
                    title_ = b.get();
                    break;
                case BandKind::ReportSummary:
                    summary_ = b.get();
                    break;
                case BandKind::PageHeader:
                    pageHeader_ = b.get();
                    break;
                case BandKind::PageFooter:
                    pageFooter_ = b.get();
                    break;
                case BandKind::ColumnHeader:
                    columnHeader_ = b.get();
                    break;
                case BandKind::ColumnFooter:
                    columnFooter_ = b.get();
                    break;
                case BandKind::Child:
                    break;
                default:
                    bands.push_back(b.get());
            }
        }
        // Bands are matched by design position. A header or group header belongs to the next data
        // band below it, and a footer to the latest data band above it.
        std::stable_sort(bands.begin(), bands.end(),
                         [](const Band *a, const Band *b) { return a->top < b->top; });
        const Band *pendingHeader = nullptr;
        std::vector<const Band *> pendingGroups;
        DataBlock *lastMaster = nullptr;
        DataBlock *lastDetail = nullptr;
        auto attachFooter = [&](DataBlock *blk, const Band *footer) {
            blk->footer = footer;
            defaultDataBand_[footer] = blk->data;
        };
        auto attachGroupFooter = [&](DataBlock *blk, const Band *gf) {
            for (int i = static_cast<int>(blk->groupHeaders.size()) - 1; i >= 0; --i) {
                if (!blk->groupFooters[i]) {
                    blk->groupFooters[i] = gf;
                    defaultDataBand_[gf] = blk->data;
                    return true;
                }
            }
            return false;
        };
        for (const Band *b : bands) {
            switch (b->kind) {
                case BandKind::Header:
                    pendingHeader = b;
                    break;
                case BandKind::GroupHeader:
                    pendingGroups.push_back(b);
                    break;
                case BandKind::MasterData:
                case BandKind::DetailData:
                case BandKind::SubdetailData: {
                    DataBlock blk;
                    blk.data = b;
                    blk.header = pendingHeader;
                    blk.groupHeaders = pendingGroups;
                    blk.groupFooters.assign(pendingGroups.size(), nullptr);
                    // Aggregates in these header bands default to this data band.
                    if (pendingHeader) defaultDataBand_[pendingHeader] = b;
                    for (const Band *g : pendingGroups)
                        defaultDataBand_[g] = b;
                    pendingHeader = nullptr;
                    pendingGroups.clear();
                    // A master band, or any data band before the first master, starts a new root
                    // block.
                    if (b->kind == BandKind::MasterData || !lastMaster) {
                        roots_.push_back(std::move(blk));
                        lastMaster = &roots_.back();
                        lastDetail = nullptr;
                        if (!firstMaster_) firstMaster_ = b;
                    } else if (b->kind == BandKind::SubdetailData && lastDetail) {
                        lastDetail->details.push_back(std::move(blk));
                    } else {
                        lastMaster->details.push_back(std::move(blk));
                        lastDetail = &lastMaster->details.back();
                    }
                    break;
                }
                case BandKind::Footer:
                    // A footer closes the latest detail if it has none yet, else the latest
                    // master; a further footer is dropped.
                    if (lastDetail && !lastDetail->footer)
                        attachFooter(lastDetail, b);
                    else if (lastMaster && !lastMaster->footer)
                        attachFooter(lastMaster, b);
                    break;
                case BandKind::GroupFooter:
                    // A group footer fills the innermost empty group footer slot, trying the
                    // latest detail first.
                    if (!(lastDetail && attachGroupFooter(lastDetail, b)) && lastMaster)
                        attachGroupFooter(lastMaster, b);
                    break;
                default:
                    break;
            }
        }
        // Compilation covers every band of the page, invisible ones included. It runs after the
        // tree is built so aggregates find their default data band.
        for (const auto &b : page.bands) {
            for (const auto &o : b->objects)
                compileObject(*o, *b);
            if (b->kind == BandKind::GroupHeader) {
                QString error;
                // An empty condition stays null without a warning. Its group value is then always
                // an empty text, so the group opens once per block.
                std::shared_ptr<ExprNode> e = parseExpression(b->condition, &error);
                if (!e && !b->condition.trimmed().isEmpty())
                    warn(QStringLiteral("%1 grup koşulu hatalı: %2").arg(b->name, error));
                conditions_[b.get()] = e;
            }
        }
    }

    // A template page marked PrintIfEmpty="False" is left out when none of its data bands has
    // a row to print.
    bool hasRowsOrMayBeEmpty(const ReportPage &page) {
        // Pages without a node, or without PrintIfEmpty="False", always print.
        if (!page.node || page.node->attr(QStringLiteral("PrintIfEmpty"), QStringLiteral("True"))
                                  .compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
            return true;
        for (const auto &b : page.bands) {
            // Only visible data bands with a data set count; a band with a fixed row count does
            // not keep the page.
            if (!b->isData() || !b->visible || b->dataSetName.isEmpty()) continue;
            if (ReportDataSource *src = source(b->dataSetName); src && src->rowCount() > 0)
                return true;
        }
        return false;
    }

    // ---- one template page ----

    void printPage(const ReportPage &page, bool firstOfReport) {
        // Bands and the block tree are reset per template page. Aggregates, compiled texts, the
        // page number and warnings carry over.
        page_ = &page;
        title_ = summary_ = pageHeader_ = pageFooter_ = columnHeader_ = columnFooter_ = nullptr;
        firstMaster_ = nullptr;
        roots_.clear();
        buildTree(page);
        printable_ = page.printablePx();
        (void)firstOfReport;
        // TitleBeforeHeader defaults to true, putting the title above the page header. Otherwise
        // the title is output after the headers like an ordinary band.
        const bool titleBeforeHeader =
            page.node ? page.node->attr(QStringLiteral("TitleBeforeHeader"), QStringLiteral("True"))
                                .compare(QLatin1String("False"), Qt::CaseInsensitive) != 0
                      : true;
        startPage(titleBeforeHeader ? title_ : nullptr);
        if (title_ && !titleBeforeHeader) output(*title_);
        for (const DataBlock &blk : roots_)
            printBlock(blk);
        // Pending columns are placed before the summary.
        flushColumns();
        if (summary_) output(*summary_);
    }

    void startPage(const Band *titleFirst = nullptr) {
        PreparedPage p;
        p.sizeMm = QSizeF(page_->paperWidth, page_->paperHeight);
        out_.pages.push_back(std::move(p));
        ++pageNo_;
        y_ = printable_.top();
        pageHasBody_ = false;
        // Body space ends above the page footer and column footer, which endPage puts at the
        // bottom.
        bottomLimit_ = printable_.bottom();
        if (pageFooter_) bottomLimit_ -= pageFooter_->height;
        if (columnFooter_) bottomLimit_ -= columnFooter_->height;
        if (titleFirst) {
            place(layoutBand(*titleFirst), 0);
            afterOutput(*titleFirst);
        }
        // pageNo_ counts across template pages, so only the report's very first page obeys
        // printOnFirstPage.
        const bool firstPage = pageNo_ == 1;
        if (pageHeader_ && (!firstPage || pageHeader_->printOnFirstPage)) {
            place(layoutBand(*pageHeader_), 0);
            afterOutput(*pageHeader_);
        }
        if (columnHeader_) {
            place(layoutBand(*columnHeader_), 0);
            afterOutput(*columnHeader_);
        }
        // Headers marked to reprint, from blocks and groups that are still open.
        for (const Band *b : reprint_) {
            place(layoutBand(*b), 0);
            afterOutput(*b);
        }
        // Headers do not count as body. The first body band on a page is placed even if it
        // overflows, so an oversized band cannot cause endless page breaks.
        pageHasBody_ = false;
    }

    void endPage(bool last) {
        if (out_.pages.empty()) return;
        if (columnFooter_) {
            // The column footer sits at bottomLimit_, or below the content if that ran lower.
            y_ = std::max(y_, bottomLimit_);
            place(layoutBand(*columnFooter_), 0);
            afterOutput(*columnFooter_);
        }
        // The page footer is skipped on the last page or on the report's first page when the band
        // says so.
        const bool skip = pageFooter_ && ((last && !pageFooter_->printOnLastPage) ||
                                          (pageNo_ == 1 && !pageFooter_->printOnFirstPage));
        if (pageFooter_ && !skip) {
            BandInstance inst = layoutBand(*pageFooter_);
            // Anchored to the printable bottom whatever the content height.
            y_ = printable_.bottom() - inst.height;
            place(std::move(inst), 0);
            afterOutput(*pageFooter_);
        }
    }

    void newPage() {
        // Pending columns go on the current page before it closes.
        flushColumns();
        endPage(false);
        startPage();
    }

    // ---- bands ----

    void printBlock(const DataBlock &blk) {
        const Band &band = *blk.data;
        ReportDataSource *src = nullptr;
        // Without a data set the band prints rowCount times, and fields read their sources'
        // current rows.
        int rows = band.rowCount;
        if (!band.dataSetName.isEmpty()) {
            src = source(band.dataSetName);
            if (!src) {
                warn(QStringLiteral("Rapor şablonunda bilinmeyen veri kümesi: %1")
                         .arg(band.dataSetName));
                return;
            }
            rows = src->rowCount();
        }
        if (rows <= 0) return;
        const QString key = band.dataSetName.toLower();
        const bool iterates = src != nullptr;
        // A detail over the same data set as an enclosing band saves that band's row and restores
        // it at the end.
        const bool hadOuter = iterates && iterRows_.contains(key);
        const int outerRow = hadOuter ? iterRows_.value(key) : 0;
        if (blk.header) {
            output(*blk.header);
            if (blk.header->reprintOnNewPage) reprint_.push_back(blk.header);
        }
        const size_t groups = blk.groupHeaders.size();
        std::vector<QString> previous(groups);
        for (int r = 0; r < rows; ++r) {
            // Set before group conditions and aggregates are evaluated, so they read row r.
            if (iterates) iterRows_[key] = r;
            lineNo_ = r + 1;
            if (groups) {
                std::vector<QString> values(groups);
                for (size_t g = 0; g < groups; ++g) {
                    const auto &cond = conditions_.value(blk.groupHeaders[g]);
                    values[g] = cond ? toText(evaluate(*cond, *this)) : QString();
                }
                size_t changed = groups;
                // The first row opens every group. Later rows find the outermost group whose value
                // changed; it and all inner groups close and reopen.
                if (r == 0) {
                    changed = 0;
                } else {
                    for (size_t g = 0; g < groups; ++g)
                        if (values[g] != previous[g]) {
                            changed = g;
                            break;
                        }
                }
                if (r > 0 && changed < groups) {
                    // Footers of the closing groups read the previous row and its line number, the
                    // last row of the group.
                    if (iterates) iterRows_[key] = r - 1;
                    lineNo_ = r;
                    closeGroups(blk, changed);
                    if (iterates) iterRows_[key] = r;
                    lineNo_ = r + 1;
                }
                for (size_t g = changed; g < groups; ++g) {
                    output(*blk.groupHeaders[g]);
                    if (blk.groupHeaders[g]->reprintOnNewPage)
                        reprint_.push_back(blk.groupHeaders[g]);
                }
                previous = values;
            }
            // Aggregates take the row before the band prints; afterOutput then resets those
            // contained in this band.
            accumulate(band);
            output(band);
            // Details print once per row of this band, reading it through iterRows_.
            for (const DataBlock &d : blk.details)
                printBlock(d);
            // A detail block leaves lineNo_ at its own last row, so it is set back to this band's
            // line.
            lineNo_ = r + 1;
        }
        flushColumns();
        // After the last row every group closes, innermost first, then the footer prints.
        if (groups) closeGroups(blk, 0);
        if (blk.footer) output(*blk.footer);
        if (blk.header && blk.header->reprintOnNewPage) removeReprint(blk.header);
        if (iterates) {
            if (hadOuter)
                iterRows_[key] = outerRow;
            else
                iterRows_.remove(key);
        }
    }

    void closeGroups(const DataBlock &blk, size_t downTo) {
        flushColumns();
        // Walks from the innermost group out to downTo, so footers print in reverse nesting order.
        for (size_t g = blk.groupHeaders.size(); g-- > downTo;) {
            if (blk.groupFooters[g]) output(*blk.groupFooters[g]);
            if (blk.groupHeaders[g]->reprintOnNewPage) removeReprint(blk.groupHeaders[g]);
        }
    }

    void removeReprint(const Band *b) {
        auto it = std::find(reprint_.begin(), reprint_.end(), b);
        if (it != reprint_.end()) reprint_.erase(it);
    }

    void accumulate(const Band &dataBand) {
        for (Aggregate &a : aggregates_) {
            if (a.dataBand != &dataBand) continue;
            if (a.function == u"COUNT") {
                ++a.count;
                continue;
            }
            if (!a.argument) continue;
            const QVariant v = evaluate(*a.argument, *this);
            // Invalid or null values are skipped and count neither for AVG nor for MIN and MAX.
            if (!v.isValid() || v.isNull()) continue;
            const double x = toNumber(v);
            // The first counted value seeds min and max.
            if (a.count == 0) {
                a.min = a.max = x;
            } else {
                a.min = std::min(a.min, x);
                a.max = std::max(a.max, x);
            }
            a.sum += x;
            ++a.count;
        }
    }

    void afterOutput(const Band &b) {
        // Resets totals whose containing band just printed, so e.g. a group footer's SUM restarts
        // for the next group.
        for (Aggregate &a : aggregates_)
            if (a.container == &b) a.reset();
    }

    // Prints a band where the page has room for it, starting a new page when needed.
    void output(const Band &b, int depth = 0) {
        // startNewPage breaks only when the page already has body content.
        if (b.startNewPage && pageHasBody_) newPage();
        if (b.isData() && b.columns > 1) {
            addToColumns(b);
        } else {
            flushColumns();
            BandInstance inst = layoutBand(b);
            // A 0.01 px tolerance absorbs rounding. A band on a page without body is placed even
            // if it overflows.
            if (y_ + inst.height > bottomLimit_ + 0.01 && pageHasBody_) newPage();
            place(std::move(inst), 0);
            pageHasBody_ = true;
            afterOutput(b);
        }
        // The child chain is followed up to 8 levels, and a band naming itself is skipped.
        if (!b.childName.isEmpty() && depth < 8) {
            if (const Band *child = t_.findBand(b.childName); child && child != &b)
                output(*child, depth + 1);
        }
    }

    void addToColumns(const Band &b) {
        // A different multi-column band first finishes the current line.
        if (columnBand_ && columnBand_ != &b) flushColumns();
        columnBand_ = &b;
        columnLine_.push_back(layoutBand(b));
        afterOutput(b);
        // A full line of b.columns instances is placed at once.
        if (static_cast<int>(columnLine_.size()) >= b.columns) flushColumns();
    }

    void flushColumns() {
        if (columnLine_.empty()) return;
        const Band &b = *columnBand_;
        double h = 0;
        for (const BandInstance &i : columnLine_)
            h = std::max(h, i.height);
        // When the line does not fit, it is set aside while the page ends and a new one starts,
        // then placed at the new page's top.
        if (y_ + h > bottomLimit_ + 0.01 && pageHasBody_) {
            std::vector<BandInstance> line = std::move(columnLine_);
            columnLine_.clear();
            endPage(false);
            startPage();
            columnLine_ = std::move(line);
        }
        // Column width is either given or shares the printable width after the gaps. For example,
        // 700 px, 3 columns and gap 20 give (700 − 40)/3 = 220, at offsets 0, 240 and 480.
        const double width = b.columnWidth > 0
                                 ? b.columnWidth
                                 : (printable_.width() - b.columnGap * (b.columns - 1)) / b.columns;
        const double yLine = y_;
        for (size_t c = 0; c < columnLine_.size(); ++c) {
            y_ = yLine;
            place(std::move(columnLine_[c]), static_cast<double>(c) * (width + b.columnGap));
        }
        // The line advances y by its tallest instance.
        y_ = yLine + h;
        pageHasBody_ = true;
        columnLine_.clear();
        columnBand_ = nullptr;
    }

    void place(BandInstance &&inst, double xOffset) {
        PreparedPage &page = out_.pages.back();
        // Band-relative positions become page positions: printable corner plus column offset, at
        // the current y.
        const QPointF d(printable_.left() + xOffset, y_);
        for (size_t i = 0; i < inst.items.size(); ++i) {
            PageItem &item = inst.items[i];
            item.rect.translate(d);
            item.p1 += d;
            item.p2 += d;
            for (PlacedLine &l : item.lines)
                l.origin += d;
            page.items.push_back(std::move(item));
            // Deferred texts are recorded with the final page and item index so resolveTotalPages
            // can find them.
            for (size_t k = 0; k < inst.deferred.size(); ++k) {
                if (inst.deferred[k].first == i)
                    deferred_.push_back({out_.pages.size() - 1, page.items.size() - 1,
                                         inst.deferred[k].second, inst.deferredText[k]});
            }
        }
        y_ += inst.height;
    }

    // ---- objects ----

    QString objectText(const ReportObject &o) {
        if (!o.allowExpressions) return o.text;
        auto it = compiled_.find(&o);
        if (it == compiled_.end()) return o.text;
        QString out;
        for (const TextPart &p : it->second) {
            // A part with a parse error warns and is dropped; the rest of the text remains.
            if (!p.error.isEmpty()) {
                warn(QStringLiteral("Hatalı ifade [%1]: %2").arg(p.source, p.error));
                continue;
            }
            if (!p.expr) {
                out += p.literal;
                continue;
            }
            const QVariant v = evaluate(*p.expr, *this);
            // hideZeros blanks only numeric zero values, not empty or text values.
            if (o.hideZeros && isNumber(v) && v.toDouble() == 0) continue;
            out += formatValue(v, o.format);
        }
        return out;
    }

    double neededHeight(const ReportObject &o, const QString &text, double width) {
        // Wrap width is the object's width less both horizontal gaps, at least 1.
        const QStringList lines =
            o.wordWrap ? measurer_.wrap(o.font, text, std::max(1.0, width - 2 * o.gapX))
                       : text.split(u'\n');
        const int n = std::max<int>(1, static_cast<int>(lines.size()));
        // For example, 3 lines of height 15 with spacing 2 and gapY 1 need 2 + 45 + 4 = 51.
        return 2 * o.gapY + n * measurer_.height(o.font) + (n - 1) * o.lineSpacing;
    }

    void fillText(PageItem &item, const ReportObject &o, const QString &text) {
        item.text = text;
        item.lines.clear();
        item.clip = false;
        // An empty text has no lines; the item still carries its fill and frame.
        if (text.isEmpty()) return;
        const QRectF inner = item.rect.adjusted(o.gapX, o.gapY, -o.gapX, -o.gapY);
        const QStringList lines = o.wordWrap
                                      ? measurer_.wrap(o.font, text, std::max(1.0, inner.width()))
                                      : text.split(u'\n');
        const double lh = measurer_.height(o.font);
        const double ascent = measurer_.ascent(o.font);
        const int n = static_cast<int>(lines.size());
        // The block height used for vertical alignment is n lines plus n − 1 spacings.
        const double block = n * lh + (n - 1) * o.lineSpacing;
        double top = inner.top();
        if (o.vAlign == VAlign::Center)
            top = inner.top() + (inner.height() - block) / 2;
        else if (o.vAlign == VAlign::Bottom)
            top = inner.bottom() - block;
        item.text = lines.join(u'\n');
        for (int i = 0; i < n; ++i) {
            PlacedLine l;
            l.text = lines[i];
            l.width = measurer_.width(o.font, l.text);
            double x = inner.left();
            if (o.hAlign == HAlign::Right)
                x = inner.right() - l.width;
            else if (o.hAlign == HAlign::Center)
                x = inner.left() + (inner.width() - l.width) / 2;
            // The origin is the baseline, at the line's top plus the font's ascent.
            l.origin = QPointF(x, top + i * (lh + o.lineSpacing) + ascent);
            // Lines that stick out by more than half a pixel, sideways or vertically, mark the
            // item for clipping when drawn.
            if (x < item.rect.left() - 0.5 || x + l.width > item.rect.right() + 0.5)
                item.clip = true;
            item.lines.append(l);
        }
        if (top < item.rect.top() - 0.5 || top + block > item.rect.bottom() + 0.5) item.clip = true;
    }

    BandInstance layoutBand(const Band &band) {
        struct Laid {
            const ReportObject *o;
            QRectF r;
            double growth = 0;
            double shift = 0;
            QString text;
        };
        std::vector<Laid> laid;
        laid.reserve(band.objects.size());
        for (const auto &o : band.objects) {
            if (!o->visible) continue;
            Laid l{o.get(), o->rect, 0, 0, QString()};
            if (o->kind == ObjectKind::Text) {
                l.text = objectText(*o);
                // ActualHeight objects in a stretched band take the height their text needs,
                // growing or shrinking. growth is the difference from the design height.
                if (band.stretched && o->stretch == StretchMode::ActualHeight) {
                    const double need = neededHeight(*o, l.text, o->rect.width());
                    l.r.setHeight(need);
                    l.growth = need - o->rect.height();
                }
            }
            laid.push_back(std::move(l));
        }
        double height = band.height;
        if (band.stretched) {
            std::vector<size_t> order(laid.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // Objects are handled in design top order, so an object's shift is final before any
            // object below it is handled.
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return laid[a].o->rect.top() < laid[b].o->rect.top();
            });
            for (size_t oi = 0; oi < order.size(); ++oi) {
                Laid &me = laid[order[oi]];
                double shift = 0;
                for (size_t pj = 0; pj < oi; ++pj) {
                    const Laid &other = laid[order[pj]];
                    if (other.growth <= 0 && other.shift <= 0) continue;
                    const QRectF &a = other.o->rect;
                    const QRectF &b = me.o->rect;
                    // Only objects ending at or above this one's top and overlapping it sideways
                    // push it down, by their own shift plus growth. Shrinking objects push
                    // nothing.
                    if (a.bottom() > b.top() + 0.01) continue;
                    if (a.right() <= b.left() || b.right() <= a.left()) continue;
                    shift = std::max(shift, other.shift + std::max(0.0, other.growth));
                }
                me.shift = shift;
                me.r.moveTop(me.o->rect.top() + shift);
            }
            double maxBottom = 0, designBottom = 0;
            for (const Laid &l : laid) {
                maxBottom = std::max(maxBottom, l.r.bottom());
                designBottom = std::max(designBottom, l.o->rect.bottom());
                // A text filling the band's height makes the band as high as its content needs,
                // so that all cells of a table row end on one line.
                if (l.o->kind == ObjectKind::Text && l.o->stretch == StretchMode::MaxHeight)
                    maxBottom = std::max(maxBottom,
                                         l.r.top() + neededHeight(*l.o, l.text, l.o->rect.width()));
            }
            // The band keeps its design space below the lowest object. For example, design height
            // 30, lowest design bottom 25 and content reaching 60 give 65.
            height = std::max(band.height, maxBottom + std::max(0.0, band.height - designBottom));
            for (Laid &l : laid)
                if (l.o->stretch == StretchMode::MaxHeight) l.r.setBottom(height);
        }

        BandInstance inst;
        inst.height = height;
        for (Laid &l : laid) {
            const ReportObject &o = *l.o;
            PageItem item;
            item.objectName = o.name;
            switch (o.kind) {
                case ObjectKind::Text: {
                    item.type = PageItem::Type::Text;
                    item.rect = l.r;
                    item.font = o.font;
                    item.hAlign = o.hAlign;
                    item.fill = o.fill;
                    item.frame = o.frame;
                    // Texts holding the page count mark are remembered with their item index for
                    // resolveTotalPages.
                    if (l.text.contains(kTotalPagesMark)) {
                        inst.deferred.push_back({inst.items.size(), &o});
                        inst.deferredText.push_back(l.text);
                    }
                    fillText(item, o, l.text);
                    break;
                }
                case ObjectKind::Line: {
                    item.type = PageItem::Type::Line;
                    item.frame = o.frame;
                    QRectF r = l.r;
                    if (band.stretched && o.stretch == StretchMode::MaxHeight) r.setBottom(height);
                    item.p1 = r.topLeft();
                    // p2 uses the design width and the possibly stretched height.
                    item.p2 = QPointF(r.left() + o.rect.width(), r.top() + r.height());
                    if (!o.diagonal) {
                        // A line is horizontal or vertical unless drawn diagonal.
                        if (std::abs(o.rect.width()) >= std::abs(r.height()))
                            item.p2.setY(item.p1.y());
                        else
                            item.p2.setX(item.p1.x());
                    }
                    break;
                }
                case ObjectKind::Shape:
                    item.type = PageItem::Type::Rect;
                    item.rect = l.r;
                    item.fill = o.fill;
                    item.frame = o.frame;
                    item.ellipse = o.ellipse;
                    break;
                case ObjectKind::Picture:
                    item.type = PageItem::Type::Picture;
                    item.rect = l.r;
                    item.image = o.image;
                    item.keepAspect = o.keepAspect;
                    item.center = o.center;
                    item.frame = o.frame;
                    // A picture with a file link but no loaded image warns and draws only its
                    // frame.
                    if (o.image.isNull() && !o.fileLink.isEmpty())
                        warn(QStringLiteral("Resim dosyası okunamadı: %1").arg(o.fileLink));
                    break;
            }
            inst.items.push_back(std::move(item));
        }
        return inst;
    }

    void resolveTotalPages() {
        // The count covers all prepared pages across template pages.
        const QString total = QString::number(out_.pages.size());
        for (const Deferred &d : deferred_) {
            PageItem &item = out_.pages[d.page].items[d.item];
            QString text = d.text;
            text.replace(kTotalPagesMark, total);
            // Lays the item's text out again with the real count inside the same rect, which also
            // recomputes clipping.
            fillText(item, *d.object, text);
        }
    }

    const ReportTemplate &t_;
    ReportDataProvider &data_;
    const LayoutOptions &opt_;
    TextMeasurer measurer_;
    PreparedReport out_;
    QSet<QString> warned_;

    QHash<QString, ReportDataSource *> sources_;
    QHash<QString, int> fieldIndexes_;
    // The row being iterated per lower-cased data set name; no entry when no band iterates the
    // set.
    QHash<QString, int> iterRows_;
    QHash<QString, std::shared_ptr<ExprNode>> variableExprs_;
    int depth_ = 0;

    // Parsed text parts per text object, with aggregate indexes written into their nodes.
    std::unordered_map<const ReportObject *, std::vector<TextPart>> compiled_;
    QHash<const Band *, std::shared_ptr<ExprNode>> conditions_;
    std::vector<Aggregate> aggregates_;
    // The data band that aggregates in a header, footer or group band follow.
    QHash<const Band *, const Band *> defaultDataBand_;

    const ReportPage *page_ = nullptr;
    const Band *title_ = nullptr, *summary_ = nullptr, *pageHeader_ = nullptr,
               *pageFooter_ = nullptr, *columnHeader_ = nullptr, *columnFooter_ = nullptr;
    const Band *firstMaster_ = nullptr;
    std::deque<DataBlock> roots_;
    // Headers reprinted at the top of each new page, in the order they were opened.
    std::vector<const Band *> reprint_;

    QRectF printable_;
    // The current y on the page, and the lowest y that body bands may reach.
    double y_ = 0, bottomLimit_ = 0;
    bool pageHasBody_ = false;
    int pageNo_ = 0;
    int lineNo_ = 0;

    // The multi-column band whose instances wait in columnLine_.
    const Band *columnBand_ = nullptr;
    std::vector<BandInstance> columnLine_;
    std::vector<Deferred> deferred_;
};

}  // namespace

PreparedReport layoutReport(const ReportTemplate &report, ReportDataProvider &data,
                            const LayoutOptions &options) {
    // A fresh run per call; run moves its result out.
    return LayoutRun(report, data, options).run();
}

}  // namespace reports
