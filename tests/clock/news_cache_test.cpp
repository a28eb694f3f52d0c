#include "../common/ScopedTimeZone.h"
#include "clock/core/ClockVariableProviders.h"
#include "clock/core/ExpandFormat.h"
#include "clock/core/NewsCache.h"
#include "clock/core/NewsHeadline.h"
#include "feed/SimpleFeed.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace lumivane {
namespace {

const LocalDateTime kStart{2008, 5, 28, 14, 5, 9, 0};

LocalDateTime At(long long secondsFromStart) {
    return DecodeDateTime(EncodeDateTime(kStart) + static_cast<double>(secondsFromStart) / 86400);
}

NewsResult Loaded(const std::string& headline, const std::string& etag = "") {
    return {NewsOutcome::Loaded, headline, {etag, ""}, ""};
}
const NewsResult kFailed{};
const NewsResult kNotModified{NewsOutcome::NotModified, "", {}, ""};

// The feed reader: answers every load at once from the table (an address
// that is not there fails) and remembers the loads.
class FakeFeeds {
public:
    std::map<std::string, NewsResult> answers;
    std::vector<NewsRequest> requests;
    bool answerAtOnce = true;
    std::uint64_t lastPass = 0;
    std::vector<NewsRequest> lastPassRequests;

    NewsCache cache{[this](std::uint64_t pass, std::vector<NewsRequest> pending) {
        requests.insert(requests.end(), pending.begin(), pending.end());
        lastPass = pass;
        lastPassRequests = pending;
        if (answerAtOnce)
            Answer();
    }};

    void Answer() {
        for (std::size_t i = 0; i < lastPassRequests.size(); ++i) {
            const auto answer = answers.find(lastPassRequests[i].Address);
            cache.FinishLoad(lastPass, i, answer != answers.end() ? answer->second : kFailed);
        }
    }

    std::vector<std::string> TakeLoadedAddresses() {
        std::vector<std::string> addresses;
        for (const NewsRequest& request : requests)
            addresses.push_back(request.Address);
        requests.clear();
        return addresses;
    }
};

// One expansion: the moment, the text, the answers changed before it, what
// it shows and which addresses it loads.
struct Step {
    long long seconds;
    std::string text;
    std::map<std::string, NewsResult> answers;
    std::string shown;
    std::vector<std::string> loads;
};

void RunSteps(const std::vector<Step>& steps) {
    FakeFeeds feeds;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        for (const auto& [address, answer] : step.answers)
            feeds.answers[address] = answer;
        EXPECT_EQ(feeds.cache.ExpandNews(step.text, At(step.seconds)), step.shown)
            << "step " << i << " at " << step.seconds << " s: " << step.text;
        EXPECT_EQ(feeds.TakeLoadedAddresses(), step.loads) << "step " << i;
    }
}

const std::string kOne = "$news$http://a/rss$$ HH:nn";

TEST(NewsCache, FetchesOnTheFirstExpansionAndThenOnceAWholeHourHasPassed) {
    RunSteps({
        {0, kOne, {{"http://a/rss", Loaded("One")}}, "\"One\" HH:nn", {"http://a/rss"}},
        {1, kOne, {{"http://a/rss", Loaded("Two")}}, "\"One\" HH:nn", {}},
        {3599, kOne, {}, "\"One\" HH:nn", {}},
        {3600, kOne, {}, "\"Two\" HH:nn", {"http://a/rss"}},
        // The hour counts from the start of the last pass, not from the hour.
        {7199, kOne, {}, "\"Two\" HH:nn", {}},
        {7200, kOne, {{"http://a/rss", Loaded("Three")}}, "\"Three\" HH:nn", {"http://a/rss"}},
    });
}

TEST(NewsCache, SettingTheClockBackByAnHourOrMoreFetches) {
    RunSteps({
        {0, kOne, {{"http://a/rss", Loaded("One")}}, "\"One\" HH:nn", {"http://a/rss"}},
        {-3599, kOne, {{"http://a/rss", Loaded("Two")}}, "\"One\" HH:nn", {}},
        {-7200, kOne, {}, "\"Two\" HH:nn", {"http://a/rss"}},
        {-7200 + 3599, kOne, {}, "\"Two\" HH:nn", {}},
    });
}

// Real hours, not the difference of two readings: the night the clocks go
// back, 02:10 comes twice an hour apart; the night they go forward, 01:30
// to 03:10 is 40 minutes; a new time zone moves the reading, not the time.
TEST(NewsCache, CountsRealHoursAcrossDaylightSavingAndZoneChanges) {
    constexpr long long kOctoberChange = 1792890000; // 25.10.2026 01:00 UTC
    constexpr long long kMarchChange = 1774746000;   // 29.03.2026 01:00 UTC
    const struct {
        std::string zone;
        long long now; // seconds since 1970
        std::size_t loads;
    } steps[] = {
        {"Europe/Berlin", kOctoberChange - 3000, 1}, // 02:10 summer time
        {"Europe/Berlin", kOctoberChange + 599, 0},  // 02:09:59 winter time
        {"Europe/Berlin", kOctoberChange + 600, 1},  // 02:10 winter time
        {"Europe/Berlin", kMarchChange - 1800, 1},   // 01:30 winter time
        {"Europe/Berlin", kMarchChange + 600, 0},    // 03:10 summer time
        {"Asia/Tokyo", kMarchChange + 1200, 0},      // 10:20
        {"Asia/Tokyo", kMarchChange + 1800, 1},
    };
    FakeFeeds feeds;
    feeds.answers["http://a/rss"] = Loaded("One");
    for (const auto& step : steps) {
        ScopedTimeZone zone(step.zone);
        EXPECT_EQ(feeds.cache.ExpandNews(kOne, LocalDateTimeAt(step.now, 0)), "\"One\" HH:nn");
        EXPECT_EQ(feeds.TakeLoadedAddresses().size(), step.loads) << step.zone << " " << step.now;
    }
}

TEST(NewsCache, HeadlinesGoWithTheMarkersByPosition) {
    const std::string two = "$news$http://a/$$ | $news$http://b/$$";
    RunSteps({
        {0,
         two,
         {{"http://a/", Loaded("A")}, {"http://b/", Loaded("B")}},
         "\"A\" | \"B\"",
         {"http://a/", "http://b/"}},
        // Between passes a changed format shows the cache by position, and a
        // marker without a cached headline shows nothing.
        {60,
         "$news$http://b/$$ | $news$http://c/$$ | $news$http://a/$$",
         {},
         "\"A\" | \"B\" | \"\"",
         {}},
        {120, "$news$http://z/$$", {}, "\"A\"", {}},
        {3600,
         "$news$http://b/$$ | $news$http://a/$$",
         {},
         "\"B\" | \"A\"",
         {"http://b/", "http://a/"}},
    });
}

TEST(NewsCache, TheSameMarkerTwiceIsLoadedTwiceAndShowsOneHeadline) {
    const std::string twice = "$news$http://a/$$ = $news$http://a/$$";
    RunSteps({
        {0, twice, {{"http://a/", Loaded("A")}}, "\"A\" = \"A\"", {"http://a/", "http://a/"}},
        {3600, twice, {}, "\"A\" = \"A\"", {"http://a/", "http://a/"}},
    });
}

TEST(NewsCache, OnlyWellFormedMarkersAreReplaced) {
    struct Case {
        std::string text;
        std::string shown;
        std::vector<std::string> loads;
    };
    const std::vector<Case> cases = {
        {"x$news$a$$y", "x\"A\"y", {"a"}},
        {"$news$$$", "\"\"", {""}}, // an empty address is asked for and fails
        {"$news$a", "$news$a", {}}, // no closing "$$"
        {"$news$a$", "$news$a$", {}},
        {"$news$a(1)$$", "$news$a(1)$$", {}},
        {"$news$a$b$$", "$news$a$b$$", {}},
        {"$NEWS$a$$", "$NEWS$a$$", {}},
        {"$news$a(1)$$ $news$a$$", "$news$a(1)$$ \"A\"", {"a"}},
        {"$news$$news$a$$", "$news$\"A\"", {"a"}},
    };
    for (const Case& c : cases) {
        FakeFeeds feeds;
        feeds.answers["a"] = Loaded("A");
        EXPECT_EQ(feeds.cache.ExpandNews(c.text, kStart), c.shown) << c.text;
        EXPECT_EQ(feeds.TakeLoadedAddresses(), c.loads) << c.text;
    }
}

// A headline is text, not format: the markers in it stay as they are, so a
// feed that repeats the other markers cannot multiply the text with them.
TEST(NewsCache, MarkersInAHeadlineAreNotReplaced) {
    FakeFeeds feeds;
    std::string text;
    for (char address = 'a'; address <= 'l'; ++address)
        text += std::string("$news$") + address + "$$ ";
    for (char address = 'a'; address <= 'l'; ++address)
        feeds.answers[std::string(1, address)] = Loaded(text + text);
    const std::string shown = feeds.cache.ExpandNews(text, kStart);
    EXPECT_EQ(shown.size(), 12 * (2 * text.size() + 3));
    EXPECT_EQ(feeds.cache.ExpandNews("$news$a$$ $news$b$$", kStart),
              "\"" + text + text + "\" \"" + text + text + "\"");
}

TEST(NewsCache, AFailedLoadKeepsOnlyThisAddressesOwnHeadline) {
    RunSteps({
        // Never loaded: nothing, and no other feed's headline either.
        {0,
         "$news$http://a/$$ $news$http://down/$$",
         {{"http://a/", Loaded("A")}},
         "\"A\" \"\"",
         {"http://a/", "http://down/"}},
        {3600,
         "$news$http://a/$$ $news$http://down/$$",
         {{"http://a/", kFailed}},
         "\"A\" \"\"",
         {"http://a/", "http://down/"}},
        // The position now asks for another address, which fails: nothing.
        {7200,
         "$news$http://down/$$ $news$http://a/$$",
         {{"http://a/", Loaded("A2")}},
         "\"\" \"A2\"",
         {"http://down/", "http://a/"}},
    });
}

// "ETag|Last-Modified" of the last load.
std::string ValidatorsSent(const FakeFeeds& feeds) {
    const HttpValidators& sent = feeds.requests.back().Validators;
    return sent.ETag + "|" + sent.LastModified;
}

TEST(NewsCache, ConditionalRequestsKeepTheHeadlineOfAnUnchangedFeed) {
    FakeFeeds feeds;
    const std::string text = "$news$http://a/$$";
    feeds.answers["http://a/"] = Loaded("A", "\"v1\"");
    feeds.cache.ExpandNews(text, At(0));
    EXPECT_EQ(ValidatorsSent(feeds), "|");

    feeds.answers["http://a/"] = kNotModified;
    EXPECT_EQ(feeds.cache.ExpandNews(text, At(3600)), "\"A\"");
    EXPECT_EQ(ValidatorsSent(feeds), "\"v1\"|");

    // A 304 may name the version anew; a failure keeps what was known.
    feeds.answers["http://a/"] = {NewsOutcome::NotModified, "", {"", "Wed, 28 May 2008"}, ""};
    EXPECT_EQ(feeds.cache.ExpandNews(text, At(7200)), "\"A\"");
    feeds.answers["http://a/"] = kFailed;
    EXPECT_EQ(feeds.cache.ExpandNews(text, At(10800)), "\"A\"");
    feeds.answers["http://a/"] = Loaded("B", "\"v2\"");
    EXPECT_EQ(feeds.cache.ExpandNews(text, At(14400)), "\"B\"");
    EXPECT_EQ(ValidatorsSent(feeds), "\"v1\"|Wed, 28 May 2008");

    // Validators go only with the address they came from.
    feeds.cache.ExpandNews("$news$http://b/$$", At(18000));
    EXPECT_EQ(ValidatorsSent(feeds), "|");
}

TEST(NewsCache, WhileAPassRunsThePreviousHeadlinesStay) {
    FakeFeeds feeds;
    feeds.answerAtOnce = false;
    feeds.answers["http://a/rss"] = Loaded("A");
    EXPECT_EQ(feeds.cache.ExpandNews(kOne, At(0)), "\"\" HH:nn"); // nothing before the first result
    EXPECT_TRUE(feeds.cache.PassRunning());
    feeds.Answer();
    EXPECT_FALSE(feeds.cache.PassRunning());
    EXPECT_EQ(feeds.cache.ExpandNews(kOne, At(1)), "\"A\" HH:nn");

    feeds.answers["http://a/rss"] = Loaded("B");
    EXPECT_EQ(feeds.cache.ExpandNews(kOne, At(3600)), "\"A\" HH:nn");
    const std::uint64_t stale = feeds.lastPass;
    // The clock is set back while the pass runs: a new pass starts, and the
    // older one's results no longer count when they arrive.
    EXPECT_EQ(feeds.cache.ExpandNews(kOne, At(0)), "\"A\" HH:nn");
    feeds.cache.FinishLoad(stale, 0, Loaded("stale"));
    EXPECT_EQ(feeds.cache.ExpandNews(kOne, At(1)), "\"A\" HH:nn");
    feeds.Answer();
    EXPECT_EQ(feeds.cache.ExpandNews(kOne, At(2)), "\"B\" HH:nn");
    EXPECT_EQ(feeds.requests.size(), 3u);
}

TEST(NewsCache, EachMarkerShowsItsNewHeadlineAsSoonAsItsLoadHasFinished) {
    FakeFeeds feeds;
    feeds.answerAtOnce = false;
    const std::string text = "$news$http://a/$$ $news$http://b/$$ $news$http://c/$$";
    feeds.answers = {{"http://a/", Loaded("A")}, {"http://b/", Loaded("B")}};
    feeds.cache.ExpandNews(text, At(0));
    feeds.Answer();
    EXPECT_EQ(feeds.cache.ExpandNews(text, At(1)), "\"A\" \"B\" \"\"");

    feeds.cache.ExpandNews(text, At(3600));
    const std::uint64_t pass = feeds.lastPass;
    feeds.cache.FinishLoad(pass, 2, Loaded("C"));
    EXPECT_EQ(feeds.cache.ExpandNews(text, At(3601)), "\"A\" \"B\" \"C\"");
    feeds.cache.FinishLoad(pass, 0, Loaded("A2"));
    feeds.cache.FinishLoad(pass, 0, Loaded("twice")); // one result a position
    feeds.cache.FinishLoad(pass, 3, Loaded("none"));  // no such position
    EXPECT_EQ(feeds.cache.ExpandNews(text, At(3602)), "\"A2\" \"B\" \"C\"");
    EXPECT_TRUE(feeds.cache.PassRunning());
    feeds.cache.FinishLoad(pass, 1, kFailed); // keeps the previous headline of its address
    EXPECT_FALSE(feeds.cache.PassRunning());
    EXPECT_EQ(feeds.cache.ExpandNews(text, At(3603)), "\"A2\" \"B\" \"C\"");
}

// The headline inside the whole expansion: its quote, a quote in the title,
// and the later steps that treat it as any text.
TEST(NewsCache, HeadlinesPassTheLaterStepsOfTheExpansion) {
    struct Case {
        std::string title;
        std::string format;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Nachrichten: Tag 1", "$news$http://a/$$ HH:nn", "Nachrichten: Tag 1 14:05"},
        // A quote in the title ends the literal early: "hi" reads as hour and "i".
        {"Say \"hi\"", "$news$http://a/$$", "Say 14i"},
        {"Tom & Jerry", "$news$http://a/$$", "Tom && Jerry"},
        {"Eins$line_break$Zwei", "$news$http://a/$$", "Eins\r\nZwei"},
        {"Schlagzeile", "$short$5$$$news$http://a/$$", "Schl"}, // the cut counts the quote
        {"Schlagzeile", "$news$http://a/$$$line_break$HH", "Schlagzeile\r\n14"},
    };
    for (const Case& c : cases) {
        FakeFeeds feeds;
        feeds.answers["http://a/"] = Loaded(c.title);
        TVariableSources sources;
        sources.ExpandNews = [&](const std::string& text, const LocalDateTime& now) {
            return feeds.cache.ExpandNews(text, now);
        };
        ClockVariableProviders providers(sources);
        EXPECT_EQ(ExpandFormat(c.format, kStart, TFormatSettings::German(), providers), c.shown)
            << c.format << " with " << c.title;
    }
}

// A format of only a news marker must not fall back to the date formatter's
// "c" for an empty text while its feed loads, nor when it never loads.
TEST(NewsCache, AMarkerAloneShowsNothingUntilItsHeadlineComes) {
    FakeFeeds feeds;
    feeds.answerAtOnce = false;
    TVariableSources sources;
    sources.ExpandNews = [&](const std::string& text, const LocalDateTime& now) {
        return feeds.cache.ExpandNews(text, now);
    };
    ClockVariableProviders providers(sources);
    const std::string format = "$news$http://a/$$";
    const auto shown = [&](long long at) {
        return ExpandFormat(format, At(at), TFormatSettings::German(), providers);
    };
    EXPECT_EQ(shown(0), ""); // loading
    feeds.Answer();          // failed
    EXPECT_EQ(shown(1), "");
    feeds.answers["http://a/"] = Loaded("A");
    EXPECT_EQ(shown(3600), "");
    feeds.Answer();
    EXPECT_EQ(shown(3601), "A");
}

TEST(NewsHeadline, IsOneLineOfTheFirstItemsTitle) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Plain", "Plain"},
        {"  Padded\t", "Padded"},
        {"\n    Written over\n    two lines\n", "Written over two lines"},
        {"a\r\nb\rc\nd", "a b c d"},
        {"a\n\n\nb", "a b"},
        {"a\xC2\x85"
         "b\xE2\x80\xA8"
         "c\xE2\x80\xA9"
         "d",
         "a b c d"},
        {"<b>kept</b> &amp; as it is", "<b>kept</b> &amp; as it is"},
        {"\n \n", ""},
    };
    for (const auto& [title, line] : cases)
        EXPECT_EQ(OneLineHeadline(title), line) << title;

    TRSSItems items;
    EXPECT_EQ(HeadlineOf(items), "");
    items.Add().SetTitle("First\nitem");
    items.Add().SetTitle("Second");
    EXPECT_EQ(HeadlineOf(items), "First item");
}

// What a window shows of a title: Atom titles of type html or xhtml as the plain text a reader
// shows, every other title as it is written; all of them on one line.
TEST(NewsHeadline, AtomHtmlAndXhtmlTitlesShowAsTheirPlainText) {
    const std::string atom = "<feed xmlns='http://www.w3.org/2005/Atom'><entry>";
    const std::string xhtml = "<div xmlns='http://www.w3.org/1999/xhtml'>";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {atom + "<title type='html'>&lt;b&gt;Bold&lt;/b&gt; &amp;amp; caf&amp;eacute;\n"
                "  &amp;#8364;&amp;#x31; &amp;hellip;</title>",
         "Bold & caf\xC3\xA9 \xE2\x82\xAC"
         "1 \xE2\x80\xA6"},
        {atom + "<title type='html'>One&lt;br&gt;two&lt;p&gt;three&lt;/p&gt;\r\nfour</title>",
         "One two three four"},
        {atom + "<title type='html'>Pil&lt;i&gt;low&lt;/i&gt; &lt;!-- note --&gt;fight</title>",
         "Pillow fight"},
        {atom + "<title type='xhtml'>" + xhtml + "\n  X<sup>2</sup> &amp; <b>y</b>\n  <i>z</i>\n" +
             "</div></title>",
         "X2 & y z"},
        {atom + "<title type='xhtml'>" + xhtml + "a &lt;tag&gt; &#x263A;</div></title>",
         "a <tag> \xE2\x98\xBA"},
        {atom + "<title type='text'>Kept &lt;b&gt; &amp;amp;\n  as written</title>",
         "Kept <b> &amp; as written"},
        {atom + "<title>No type &lt;i&gt;</title>", "No type <i>"},
        {"<rss><channel><title>T</title><link>L</link><description>D</description><item>"
         "<title>RSS &lt;b&gt;stays&lt;/b&gt; &amp;amp;</title>",
         "RSS <b>stays</b> &amp;"},
    };
    for (const auto& [document, line] : cases) {
        const bool rss = document.starts_with("<rss");
        TSimpleFeed feed;
        feed.LoadFromStream(document + (rss ? "</item></channel></rss>" : "</entry></feed>"));
        EXPECT_EQ(HeadlineOf(feed.Items()), line) << document;
    }
}

} // namespace
} // namespace lumivane
