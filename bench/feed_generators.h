#pragma once

// Generated feeds for the feed benchmarks: deterministic, shaped like real ones, grown item by
// item to a target size. Sparse RSS items are whole articles (escaped markup in descriptions,
// dates, categories, GUIDs: about 1 KB each); dense ones are headline lists (a title and a link:
// about 100 bytes, 100,000 items per 10 MB). Atom entries are blog posts of about 1 KB, either
// with text and escaped HTML or, as Atom 1.0 feeds often write them, with XHTML markup in
// their title, summary and content (about 9,500 entries per 10 MB).

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumivane::bench {

enum class FeedFormat { Rss2, Rss2Dense, Atom, AtomXhtml };

// A small deterministic word source, so every run parses the same bytes.
class Words {
public:
    std::string Next(int count) {
        static constexpr const char* kWords[] = {
            "clock",  "news",   "market", "weather", "city",     "council", "report", "update",
            "train",  "delay",  "season", "final",   "election", "science", "space",  "river",
            "Zürich", "Köln",   "été",    "naïve",   "budget",   "school",  "music",  "festival",
            "storm",  "record", "open",   "source",  "release",  "version", "team",   "match"};
        std::string text;
        for (int i = 0; i < count; ++i) {
            state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
            text += (i ? " " : "");
            text += kWords[(state_ >> 33) % (sizeof kWords / sizeof kWords[0])];
        }
        return text;
    }

private:
    std::uint64_t state_ = 42;
};

inline std::string RssItem(Words& words, std::size_t n) {
    const std::string id = std::to_string(n);
    const std::string second = std::to_string(10 + n % 50);
    std::string item = "  <item>\n";
    item += "    <title>" + words.Next(6) + " &amp; " + words.Next(2) + "</title>\n";
    item += "    <link>https://news.example.com/articles/" + id + "</link>\n";
    item += "    <description>&lt;p&gt;" + words.Next(40) + "&lt;/p&gt;&lt;p&gt;" + words.Next(30) +
            "&lt;/p&gt;</description>\n";
    item += "    <author>desk" + id + "@example.com (News desk)</author>\n";
    item += "    <category domain=\"https://news.example.com/topics\">" + words.Next(1) +
            "</category>\n";
    item += "    <comments>https://news.example.com/articles/" + id + "#comments</comments>\n";
    item += "    <guid isPermaLink=\"false\">urn:example:article:" + id + "</guid>\n";
    item += "    <pubDate>Wed, 28 May 2008 14:12:" + second + " +0200</pubDate>\n";
    item += "    <source url=\"https://wire.example.org/rss\">Wire</source>\n";
    item += "  </item>\n";
    return item;
}

inline std::string DenseRssItem(Words& words, std::size_t n) {
    const std::string id = std::to_string(n);
    return "<item><title>" + words.Next(3) + " " + id +
           "</title><link>https://news.example.com/a/" + id + "</link></item>\n";
}

// Atom entries as the Atom parser reads them (its vocabulary includes Atom 0.3's "modified").
inline std::string AtomEntry(Words& words, std::size_t n) {
    const std::string id = std::to_string(n);
    std::string entry = "  <entry>\n";
    entry += "    <title type=\"text\">" + words.Next(6) + "</title>\n";
    entry += "    <link rel=\"alternate\" type=\"text/html\" href=\"https://blog.example.com/" +
             id + "\"/>\n";
    entry += "    <id>tag:blog.example.com,2008:" + id + "</id>\n";
    entry += "    <modified>2008-05-28T14:12:00+02:00</modified>\n";
    entry += "    <published>2008-05-27T09:30:00Z</published>\n";
    entry += "    <author><name>" + words.Next(2) + "</name><email>a" + id +
             "@example.com</email></author>\n";
    entry += "    <category>" + words.Next(1) + "</category>\n";
    entry += "    <summary type=\"text\">" + words.Next(25) + "</summary>\n";
    entry += "    <content type=\"html\"><![CDATA[<p>" + words.Next(45) + "</p>]]></content>\n";
    entry += "  </entry>\n";
    return entry;
}

inline std::string AtomXhtmlEntry(Words& words, std::size_t n) {
    const std::string id = std::to_string(n);
    const std::string div = "<div xmlns=\"http://www.w3.org/1999/xhtml\">";
    std::string entry = "  <entry>\n";
    entry += "    <title type=\"xhtml\">" + div + words.Next(3) + " <em>" + words.Next(2) +
             "</em> &amp; " + words.Next(1) + "</div></title>\n";
    entry += "    <link rel=\"alternate\" type=\"text/html\" href=\"https://blog.example.com/" +
             id + "\"/>\n";
    entry += "    <id>tag:blog.example.com,2008:" + id + "</id>\n";
    entry += "    <updated>2008-05-28T14:12:00+02:00</updated>\n";
    entry += "    <author><name>" + words.Next(2) + "</name></author>\n";
    entry += "    <category term=\"" + words.Next(1) + "\"/>\n";
    entry += "    <summary type=\"xhtml\">" + div + words.Next(8) +
             " <a href=\"https://blog.example.com/" + id + "\">" + words.Next(2) +
             "</a></div></summary>\n";
    entry += "    <content type=\"xhtml\">\n      " + div + "\n        <p>" + words.Next(18) +
             "</p>\n        <p>" + words.Next(10) + " <b>" + words.Next(2) + "</b> " +
             words.Next(6) + "</p>\n        <ul><li>" + words.Next(3) + "</li><li>" +
             words.Next(3) + "</li></ul>\n      </div>\n    </content>\n";
    entry += "  </entry>\n";
    return entry;
}

inline std::string FeedEntry(FeedFormat format, Words& words, std::size_t n) {
    switch (format) {
    case FeedFormat::Rss2:
        return RssItem(words, n);
    case FeedFormat::Rss2Dense:
        return DenseRssItem(words, n);
    case FeedFormat::Atom:
        return AtomEntry(words, n);
    case FeedFormat::AtomXhtml:
        break;
    }
    return AtomXhtmlEntry(words, n);
}

// A feed of the given format at least `targetBytes` long (it ends after the item that
// reaches the size).
// `items`, when given, receives the number of items or entries.
inline std::string GenerateFeed(FeedFormat format, std::size_t targetBytes,
                                std::size_t* items = nullptr) {
    Words words;
    std::string feed;
    feed.reserve(targetBytes + 4096);
    const bool rss = format == FeedFormat::Rss2 || format == FeedFormat::Rss2Dense;
    feed += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (rss) {
        feed += "<rss version=\"2.0\">\n<channel>\n<title>Generated news</title>\n"
                "<link>https://news.example.com/</link>\n"
                "<description>Benchmark feed</description>\n<language>de-de</language>\n"
                "<pubDate>Wed, 28 May 2008 14:12:00 +0200</pubDate>\n<ttl>30</ttl>\n";
    } else {
        feed += "<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"de\">\n"
                "<title>Generated blog</title>\n<link href=\"https://blog.example.com/\"/>\n"
                "<id>tag:blog.example.com,2008:feed</id>\n"
                "<updated>2008-05-28T14:12:00+02:00</updated>\n"
                "<author><name>Benchmark</name></author>\n";
    }
    const char* end = rss ? "</channel>\n</rss>\n" : "</feed>\n";
    std::size_t n = 0;
    for (; feed.size() + std::char_traits<char>::length(end) < targetBytes; ++n)
        feed += FeedEntry(format, words, n);
    feed += end;
    if (items)
        *items = n;
    return feed;
}

} // namespace lumivane::bench
