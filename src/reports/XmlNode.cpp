/*
 * Holds an XML element tree in which each node owns its children through unique_ptr and points
 * back to its parent. That pointer is set by insertChild and cleared by takeChild. Attribute
 * lookups scan in order and compare names case-insensitively, so the first match wins. parse
 * builds the tree by tracking the currently open element, and serialize writes it back
 * recursively.
 */
#include "reports/XmlNode.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace reports {

bool XmlNode::has(const QString &name) const {
    for (const auto &a : attrs_)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString XmlNode::attr(const QString &name, const QString &fallback) const {
    for (const auto &a : attrs_)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0) return a.second;
    return fallback;
}

// An existing attribute keeps its place and its name's spelling; only a new name is appended, so
// the order read by parse survives edits.
void XmlNode::setAttr(const QString &name, const QString &value) {
    for (auto &a : attrs_) {
        if (a.first.compare(name, Qt::CaseInsensitive) == 0) {
            a.second = value;
            return;
        }
    }
    attrs_.append({name, value});
}

void XmlNode::removeAttr(const QString &name) {
    // Only the first match is removed; an absent name is ignored.
    for (int i = 0; i < attrs_.size(); ++i) {
        if (attrs_[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            attrs_.remove(i);
            return;
        }
    }
}

XmlNode *XmlNode::addChild(const QString &tag) {
    return insertChild(static_cast<int>(children_.size()), std::make_unique<XmlNode>(tag));
}

// The index is clamped, so -1 inserts first and any index past the end appends; node must not be
// null, as it is dereferenced first.
XmlNode *XmlNode::insertChild(int index, std::unique_ptr<XmlNode> node) {
    node->parent_ = this;
    index = qBound(0, index, static_cast<int>(children_.size()));
    auto it = children_.insert(children_.begin() + index, std::move(node));
    return it->get();
}

// Returns null when child is not a direct child; otherwise the caller owns the detached subtree.
std::unique_ptr<XmlNode> XmlNode::takeChild(XmlNode *child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<XmlNode> out = std::move(*it);
            children_.erase(it);
            out->parent_ = nullptr;
            return out;
        }
    }
    return {};
}

int XmlNode::indexOf(const XmlNode *child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

XmlNode *XmlNode::firstChild(const QString &tag) const {
    for (const auto &c : children_)
        if (c->tag_.compare(tag, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

std::unique_ptr<XmlNode> XmlNode::parse(const QByteArray &data, QString *error) {
    QXmlStreamReader xml(data);
    std::unique_ptr<XmlNode> root;
    XmlNode *current = nullptr;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Only elements and attributes are kept; text, comments and all other tokens are skipped.
        if (token == QXmlStreamReader::StartElement) {
            XmlNode *node;
            if (!current) {
                if (root) break;  // a second root element: reported below
                root = std::make_unique<XmlNode>(xml.name().toString());
                node = root.get();
            } else {
                node = current->addChild(xml.name().toString());
            }
            for (const QXmlStreamAttribute &a : xml.attributes())
                node->attrs_.append({a.qualifiedName().toString(), a.value().toString()});
            current = node;
        } else if (token == QXmlStreamReader::EndElement) {
            // Closing the root leaves current null.
            current = current ? current->parent_ : nullptr;
        }
    }
    // A reader error takes precedence over an empty document when choosing the message.
    if (xml.hasError() || !root) {
        if (error) {
            *error =
                xml.hasError()
                    ? QStringLiteral("satır %1: %2").arg(xml.lineNumber()).arg(xml.errorString())
                    : QStringLiteral("belgede öğe yok");
        }
        return {};
    }
    return root;
}

namespace {

void writeNode(QXmlStreamWriter &w, const XmlNode &n) {
    w.writeStartElement(n.tag());
    for (const auto &a : n.attributes())
        w.writeAttribute(a.first, a.second);
    for (const auto &c : n.children())
        writeNode(w, *c);
    w.writeEndElement();
}

}  // namespace

QByteArray XmlNode::serialize() const {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    // Writes version 1.0 with standalone="no"; this node becomes the document root, so any subtree
    // can be saved on its own.
    w.writeStartDocument(QStringLiteral("1.0"), false);
    writeNode(w, *this);
    w.writeEndDocument();
    return out;
}

}  // namespace reports
