/*
 * Runs an SQL script statement by statement on one transaction. COMMIT, ROLLBACK and the SET
 * directives are handled here, and everything else goes to the database. A failing statement is
 * recorded and the rest still run; only a splitter error stops the script.
 */
#include "dbmanager/ScriptCalistirici.h"

#include <QRegularExpression>

#include "store/Database.h"
#include "store/FbError.h"
#include "store/Statement.h"

namespace dbmanager {

namespace {

// Builds the case-insensitive pattern on every call; the anchored patterns below must match the
// whole trimmed statement.
bool matches(const QString &text, const QString &pattern, QRegularExpressionMatch *m = nullptr) {
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(text);
    if (m) *m = match;
    return match.hasMatch();
}

}  // namespace

ScriptSonucu scriptCalistir(store::Database &db, store::Transaction &tr, const QString &script,
                            const std::function<void(const ScriptHatasi &)> &onError) {
    ScriptSonucu out;
    bool autoDdl = true;
    auto fail = [&](const store::ScriptStatement &s, const QString &message) {
        out.hatalar.append({s, message});
        if (onError) onError(out.hatalar.last());
    };
    for (const store::ScriptStatement &s : store::splitSqlScript(script)) {
        if (!s.error.isEmpty()) {
            // The splitter could not go on: nothing after this point runs.
            fail(s, s.error);
            break;
        }
        const QString text = s.text.trimmed();
        QRegularExpressionMatch m;
        try {
            // RETAIN is accepted, but the transaction is committed the same way.
            if (matches(text, QStringLiteral(R"(^COMMIT(\s+WORK)?(\s+RETAIN)?$)"))) {
                tr.commit();
            } else if (matches(text, QStringLiteral(R"(^ROLLBACK(\s+WORK)?$)"))) {
                tr.rollback();
            } else if (matches(text, QStringLiteral(R"(^SET\s+AUTODDL\s+(ON|OFF)$)"), &m)) {
                autoDdl = m.captured(1).compare(QStringLiteral("ON"), Qt::CaseInsensitive) == 0;
            } else if (matches(text, QStringLiteral(R"(^SET\s+(NAMES|SQL\s+DIALECT)\s+\S+$)"))) {
                // Client settings: the connection's own are kept.
            } else {
                bool ddl = false;
                {
                    store::Statement st(db, tr, text, false);
                    ddl = st.isDdl();
                    if (st.isSelect()) {
                        st.open();
                        st.close();
                    } else {
                        st.execute();
                    }
                }
                // The statement is destroyed before a DDL commit; with SET AUTODDL OFF, DDL waits
                // for a COMMIT or the end of the script.
                if (ddl && autoDdl) tr.commit();
            }
            ++out.calisan;
        } catch (const store::FbError &e) {
            fail(s, e.message());
        }
    }
    // Work still pending at the end is committed; a failure here is recorded as a COMMIT entry
    // numbered as the script's last line.
    if (tr.isActive()) {
        try {
            tr.commit();
        } catch (const store::FbError &e) {
            fail({QStringLiteral("COMMIT"), int(script.count(u'\n')) + 1, {}}, e.message());
        }
    }
    return out;
}

}  // namespace dbmanager
