#pragma once

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace store {

// Handlers of one dataset event. Each belongs to an owner QObject and is removed when the owner
// is destroyed, as a Qt connection with a context is; a window that adds a handler and closes
// leaves nothing behind. Handlers run in the order they were added. Adding or removing handlers
// while the event fires is safe: a handler removed meanwhile is not called, one added meanwhile
// is called from the next firing on.
template <typename... Args>
class HandlerList {
public:
    using Function = std::function<void(Args...)>;

    HandlerList() = default;
    HandlerList(const HandlerList &) = delete;
    HandlerList &operator=(const HandlerList &) = delete;

    template <typename F>
    void add(QObject *owner, F &&f) {
        Q_ASSERT(owner);
        auto e = std::make_shared<Entry>();
        e->owner = owner;
        e->ownerAddress = owner;
        e->function = Function(std::forward<F>(f));
        entries_.push_back(std::move(e));
        if (std::find(watched_.begin(), watched_.end(), owner) == watched_.end()) {
            watched_.push_back(owner);
            QObject::connect(owner, &QObject::destroyed, guard_.get(),
                             [this, owner] { remove(owner); });
        }
    }

    // Removes every handler of the owner.
    void remove(const QObject *owner) {
        std::erase_if(entries_, [owner](const std::shared_ptr<Entry> &e) {
            if (e->ownerAddress != owner) return false;
            e->removed = true;
            return true;
        });
        std::erase(watched_, owner);
    }

    // Number of handlers whose owner is alive.
    int size() const {
        int n = 0;
        for (const auto &e : entries_)
            if (!e->removed && e->owner) ++n;
        return n;
    }
    bool isEmpty() const { return size() == 0; }

    // Calls every handler; an exception from one stops the firing and goes to the caller.
    void fire(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;  // the entries stay alive, and the list may change
        for (const auto &e : snapshot)
            if (!e->removed && e->owner) e->function(args...);
    }

private:
    struct Entry {
        QPointer<QObject> owner;
        const QObject *ownerAddress = nullptr;  // compared after the owner's pointer is cleared
        Function function;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<const QObject *> watched_;
    // The context of the watch on the owners: gone first when the list goes, so an owner that
    // outlives the list (or dies with the dataset itself) never reaches it.
    std::unique_ptr<QObject> guard_ = std::make_unique<QObject>();
};

}  // namespace store
