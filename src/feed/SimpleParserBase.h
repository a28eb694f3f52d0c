#pragma once

namespace lumivane {

class TSimpleFeed;

// A parser for one kind of feed: reads the feed component's XMLFile into its
// Channel and Items. One object per parse.
class TSimpleParserBase {
public:
    explicit TSimpleParserBase(TSimpleFeed& simpleFeed) : FSimpleFeed(simpleFeed) {}
    virtual ~TSimpleParserBase() = default;
    TSimpleParserBase(const TSimpleParserBase&) = delete;
    TSimpleParserBase& operator=(const TSimpleParserBase&) = delete;

    // Writing feeds is not supported; kept so every parser has the same shape.
    virtual void Generate() {}
    virtual void Parse() = 0;

protected:
    TSimpleFeed& FSimpleFeed;
};

} // namespace lumivane
