// The database as several servers share it on PostgreSQL (two stores on one database, the cluster
// started by two_servers_test.py, which names it in VEXMOOR_TEST_POSTGRES) or on one SQLite file,
// the URLs that name one, and the schema's version.
#include "fake_game.h"
#include "server/store.h"

#include <QDateTime>

namespace {

// Two servers' stores on one database: one's games under way are listed by the other until it
// replaces them, or stops publishing them for kGamesListedSeconds.
void checkGamesUnderWay(Store& one, Store& two) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto listed = [&](Store& store, const char* server, qint64 when) {
        QStringList rows;
        for (const GameRow& game : store.gamesElsewhere(server, when)) {
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(game.server, game.id, game.player,
                                 game.level ? QString::number(*game.level) : "-",
                                 game.timeLeft ? QString::number(*game.timeLeft) : "-")
                            .arg(game.watchers) +
                        (game.challenge ? " challenge" : "");
        }
        return rows.join(", ").toStdString();
    };
    ASSERT_TRUE(one.publishGames(
        "north", {{{}, "g1", "Alice", 3, 140, 1, true}, {{}, "g2", "Bob", {}, {}, 0, false}}, now));
    ASSERT_TRUE(two.publishGames("south", {{{}, "g1", "Carol", 1, 200, 0, false}}, now));
    EXPECT_EQ(listed(two, "south", now), "north g1 Alice 3 140 1 challenge, north g2 Bob - - 0");
    EXPECT_EQ(listed(one, "north", now + Store::kGamesListedSeconds), "south g1 Carol 1 200 0");
    EXPECT_EQ(listed(one, "north", now + Store::kGamesListedSeconds + 1), "");
    ASSERT_TRUE(one.publishGames("north", {{{}, "g2", "Bob", 2, 90, 2, false}}, now + 5));
    EXPECT_EQ(listed(two, "south", now + 5), "north g2 Bob 2 90 2");
    ASSERT_TRUE(one.publishGames("north", {}, now + 10));
    ASSERT_TRUE(two.publishGames("south", {}, now + 10));
    EXPECT_EQ(listed(two, "south", now + 10), "");
}

// Two servers' stores on one database share its secret and each player's one try a day at the
// challenge.
void checkDailyChallenge(Store& one, Store& two) {
    EXPECT_EQ(one.secret(), two.secret());
    const int dora = one.addPlayer("Dora", "hash").value_or(0);
    EXPECT_EQ(one.takeDailyTry(dora, "2026-12-08"), Store::Try::Taken);
    EXPECT_EQ(two.takeDailyTry(dora, "2026-12-08"), Store::Try::Used);
    EXPECT_EQ(two.takeDailyTry(dora, "2026-12-09"), Store::Try::Taken);
}

TEST(PostgresUrl, TakesLibpqStyleUrlsOnly) {
    const struct {
        const char* url;
        bool good;
    } rows[] = {
        {"postgresql://vexmoor:secret@db.example:5433/vexmoor", true},
        {"postgres://vexmoor@localhost/vexmoor?sslmode=require&connect_timeout=3", true},
        {"postgresql:///vexmoor?host=/run/postgresql", true},
        {"postgresql://db.example", true},
        {"mysql://vexmoor@localhost/vexmoor", false},
        {"/var/lib/vexmoor/vexmoor.db", false},
        {"postgresql://localhost:port/vexmoor", false},
        {"postgresql://localhost/vexmoor/more", false},
        {"postgresql://localhost/vexmoor?options=-c%20x", false},
        {"postgresql://localhost/vexmoor?sslmode=require%20host=evil", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(postgresUrlProblem(row.url).isEmpty(), row.good) << row.url;
}

TEST(SchemaVersion, ALaterServersDatabaseIsLeftAlone) {
    QTemporaryDir dir;
    const QString file = dir.filePath("vexmoor.db");
    ASSERT_TRUE(Store().open(file));
    runSql(file, {"UPDATE schema_version SET version = 99"});
    Store store;
    EXPECT_FALSE(store.open(file));
    EXPECT_EQ(store.lastError(), "the database is of a later version of the server");
}

// The database as an earlier server left it: version 2 had no daily challenge, version 1 no games
// under way either.
TEST(SchemaVersion, AnEarlierServersDatabaseIsUpgradedWithItsData) {
    for (const int version : {1, 2}) {
        QTemporaryDir dir;
        const QString file = dir.filePath("vexmoor.db");
        {
            Store store;
            ASSERT_TRUE(store.open(file));
            const int alice = store.addPlayer("Alice", "hash").value_or(0);
            store.addSession("token", alice, 4'000'000'000);
            ASSERT_GT(
                store.enterFame({0, alice, "Alice", 3, "ravine", 0, false, "2026-12-08", {}, {}}),
                0);
        }
        QStringList downgrade = {"DROP TABLE daily_tries",
                                 "DROP TABLE secret",
                                 "DROP INDEX fame_day",
                                 "ALTER TABLE fame DROP COLUMN seed",
                                 "ALTER TABLE fame DROP COLUMN day",
                                 "ALTER TABLE games_under_way DROP COLUMN challenge"};
        if (version == 1)
            downgrade << "DROP TABLE games_under_way";
        runSql(file, downgrade << QString("UPDATE schema_version SET version = %1").arg(version));
        Store one, two;
        ASSERT_TRUE(one.open(file)) << one.lastError().toStdString();
        ASSERT_TRUE(two.open(file));
        EXPECT_EQ(two.sessionPlayer("token", 0).value_or(PlayerRecord{}).name, "Alice");
        EXPECT_EQ(two.bestFame(10).at(0).level, 3);
        checkGamesUnderWay(one, two);
        checkDailyChallenge(one, two);
    }
}

class SharedStore : public testing::Test {
  protected:
    void SetUp() override {
        const QString url = qEnvironmentVariable("VEXMOOR_TEST_POSTGRES");
        if (url.isEmpty())
            GTEST_SKIP() << "no PostgreSQL cluster; two_servers_test.py starts one";
        ASSERT_TRUE(first.open(url)) << first.lastError().toStdString();
        ASSERT_TRUE(second.open(url)) << second.lastError().toStdString();
    }

    Store first, second;
};

TEST_F(SharedStore, PlayersAndSessionsAreEveryServers) {
    const std::optional<int> alice = first.addPlayer("Alice", "hash of Alice");
    ASSERT_TRUE(alice);
    EXPECT_FALSE(second.addPlayer("ALICE", "another hash"));
    const PlayerRecord found = second.playerNamed("alice").value_or(PlayerRecord{});
    EXPECT_EQ(std::tuple(found.id, found.name, found.hash),
              std::tuple(*alice, "Alice", "hash of Alice"));
    EXPECT_GT(second.addPlayer("Bob", "hash of Bob").value_or(0), *alice);

    const qint64 later = 4'000'000'000; // past 2038, beyond 32 bits
    second.addSession("token", *alice, later);
    EXPECT_EQ(first.sessionPlayer("token", later - 1).value_or(PlayerRecord{}).name, "Alice");
    EXPECT_FALSE(first.sessionPlayer("token", later));
    first.removeSession("token");
    EXPECT_FALSE(second.sessionPlayer("token", later - 1));
}

TEST_F(SharedStore, OneHallOfFame) {
    const int alice = first.addPlayer("Carol", "hash").value_or(0);
    const int serial =
        first.enterFame({0, alice, "Carol", 3, "ravine", 0, false, "2026-12-08", {}, {}});
    const int next =
        second.enterFame({0, alice, "Carol", 5, "time", 1, true, "2026-12-09", {}, {}});
    ASSERT_GT(serial, 0);
    EXPECT_GT(next, serial);
    EXPECT_TRUE(
        second.updateFame({serial, alice, "Carol", 7, "won", 2, false, "2026-12-10", {}, {}}));
    EXPECT_FALSE(
        second.updateFame({serial, alice + 1, "Dan", 9, "won", 0, false, "2026-12-10", {}, {}}));

    const std::vector<FameRow> best = first.bestFame(10);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(std::tuple(best[0].serial, best[0].level, best[0].ending),
              std::tuple(serial, 7, "won"));
    EXPECT_EQ(std::tuple(best[1].serial, best[1].continues, best[1].cheated),
              std::tuple(next, 1, true));
}

TEST_F(SharedStore, GamesUnderWayOfEveryServer) {
    checkGamesUnderWay(first, second);
}

TEST_F(SharedStore, OneSecretAndOneTryADay) {
    checkDailyChallenge(first, second);
}

} // namespace
