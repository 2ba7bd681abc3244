#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

namespace reports {

// A plain XML element tree that keeps every element and attribute in its order, so that a
// template saved by the designer keeps what the engine does not understand.
class XmlNode {
public:
    explicit XmlNode(QString tag = {}) : tag_(std::move(tag)) {}

    const QString &tag() const { return tag_; }
    XmlNode *parent() const { return parent_; }

    bool has(const QString &name) const;
    QString attr(const QString &name, const QString &fallback = {}) const;
    void setAttr(const QString &name, const QString &value);
    void removeAttr(const QString &name);
    const QVector<QPair<QString, QString>> &attributes() const { return attrs_; }

    const std::vector<std::unique_ptr<XmlNode>> &children() const { return children_; }
    XmlNode *addChild(const QString &tag);
    XmlNode *insertChild(int index, std::unique_ptr<XmlNode> node);
    std::unique_ptr<XmlNode> takeChild(XmlNode *child);
    int indexOf(const XmlNode *child) const;
    XmlNode *firstChild(const QString &tag) const;

    // Reads a document; on failure returns null and sets error (with the line number).
    static std::unique_ptr<XmlNode> parse(const QByteArray &data, QString *error);
    QByteArray serialize() const;

private:
    QString tag_;
    QVector<QPair<QString, QString>> attrs_;
    std::vector<std::unique_ptr<XmlNode>> children_;
    XmlNode *parent_ = nullptr;
};

}  // namespace reports
