#pragma once

#include <string>
#include <vector>

namespace lumivane::feeddump {

// What the dump shows, as a small ordered tree that the text and the JSON writers both render.
struct DumpNode {
    enum class Kind { Text, Number, Flag, Object, Array };

    Kind kind = Kind::Object;
    std::string name; // empty for the elements of an array
    std::string text;
    long long number = 0;
    bool flag = false;
    std::vector<DumpNode> children;

    static DumpNode Text(std::string name, std::string value);
    static DumpNode Number(std::string name, long long value);
    static DumpNode Flag(std::string name, bool value);
    static DumpNode Object(std::string name, std::vector<DumpNode> children = {});
    static DumpNode Array(std::string name, std::vector<DumpNode> elements = {});
};

} // namespace lumivane::feeddump
