#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace lumivane {

// A text in 16 bytes: up to 15 bytes in place, longer ones on the heap. For values a feed may
// hold millions of, such as keywords (every blank of a keywords text makes one).
class CompactText {
public:
    CompactText() = default;
    CompactText(const CompactText&) = delete;
    CompactText& operator=(const CompactText&) = delete;
    ~CompactText() { Release(); }

    std::string_view View() const {
        if (!OnHeap())
            return {reinterpret_cast<const char*>(FBytes), FBytes[kTag]};
        return {HeapData(), HeapSize()};
    }

    void Assign(std::string_view text) {
        Release();
        if (text.size() <= kInline) {
            std::memcpy(FBytes, text.data(), text.size());
            FBytes[kTag] = static_cast<unsigned char>(text.size());
            return;
        }
        char* data = new char[text.size()];
        std::memcpy(data, text.data(), text.size());
        const auto size = static_cast<std::uint32_t>(text.size());
        std::memcpy(FBytes, &data, sizeof data);
        std::memcpy(FBytes + sizeof data, &size, sizeof size);
        FBytes[kTag] = kOnHeap;
    }

private:
    static constexpr std::size_t kInline = 15;
    static constexpr std::size_t kTag = 15; // the inline length, or kOnHeap
    static constexpr unsigned char kOnHeap = 0xFF;

    bool OnHeap() const { return FBytes[kTag] == kOnHeap; }
    char* HeapData() const {
        char* data = nullptr;
        std::memcpy(&data, FBytes, sizeof data);
        return data;
    }
    std::uint32_t HeapSize() const {
        std::uint32_t size = 0;
        std::memcpy(&size, FBytes + sizeof(char*), sizeof size);
        return size;
    }
    void Release() {
        if (OnHeap())
            delete[] HeapData();
        FBytes[kTag] = 0;
    }

    alignas(8) unsigned char FBytes[16] = {};
};

} // namespace lumivane
