// A strict reader of the Prometheus text exposition format 0.0.4, for the
// tests of the command line's metrics natively, under Wine and in the fuzz
// target alike. Stricter than the collectors where the program promises
// more: every family has its HELP and TYPE lines before its samples and at
// least one sample, a family's samples stand together, no series twice, no timestamps (the
// text-file collectors refuse them), counters end in "_total" and never go
// below zero, lines end in LF alone, and the text is valid UTF-8.
#ifndef TELVANE_TESTS_METRICS_READER_H
#define TELVANE_TESTS_METRICS_READER_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "utf8_check.h"

struct MetricSample {
    std::map<std::string, std::string> labels;  // label values unescaped
    std::string value;                          // as written
};

struct MetricFamilyRead {
    std::string name;
    std::string type;
    std::string help;  // unescaped
    std::vector<MetricSample> samples;
};

namespace metrics_reader {

inline bool IsNameStart(char c, bool colonAllowed) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (colonAllowed && c == ':');
}

inline bool IsNameCharacter(char c, bool colonAllowed) {
    return IsNameStart(c, colonAllowed) || (c >= '0' && c <= '9');
}

// A metric name (colons allowed) or a label name at `line[*at]`.
inline bool ReadName(const std::string& line, size_t* at, bool metric, std::string* name) {
    const size_t start = *at;
    if (*at >= line.size() || !IsNameStart(line[*at], metric)) {
        return false;
    }
    while (*at < line.size() && IsNameCharacter(line[*at], metric)) {
        ++*at;
    }
    *name = line.substr(start, *at - start);
    return true;
}

inline bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8CharacterLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// A quoted label value at `line[*at]`: escapes \\, \" and \n only, no raw
// line feed.
inline bool ReadLabelValue(const std::string& line, size_t* at, std::string* value) {
    if (*at >= line.size() || line[*at] != '"') {
        return false;
    }
    ++*at;
    value->clear();
    while (*at < line.size()) {
        const char c = line[(*at)++];
        if (c == '"') {
            return true;
        }
        if (c != '\\') {
            value->push_back(c);
            continue;
        }
        if (*at >= line.size()) {
            return false;
        }
        const char e = line[(*at)++];
        if (e == '\\' || e == '"') {
            value->push_back(e);
        } else if (e == 'n') {
            value->push_back('\n');
        } else {
            return false;
        }
    }
    return false;  // no closing quote
}

// A value as the program writes it: an optional minus, digits, and an
// optional fraction.
inline bool IsPlainNumber(const std::string& text) {
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    if (i == digits) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        const size_t fraction = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        if (i == fraction) {
            return false;
        }
    }
    return i == text.size();
}

inline bool ReadSample(const std::string& line, MetricSample* sample, std::string* name) {
    size_t at = 0;
    if (!ReadName(line, &at, true, name)) {
        return false;
    }
    if (at < line.size() && line[at] == '{') {
        ++at;
        bool first = true;
        while (at < line.size() && line[at] != '}') {
            if (!first && line[at++] != ',') {
                return false;
            }
            first = false;
            std::string label;
            std::string value;
            if (!ReadName(line, &at, false, &label) || label.compare(0, 2, "__") == 0 ||
                at >= line.size() || line[at++] != '=' || !ReadLabelValue(line, &at, &value) ||
                !sample->labels.emplace(label, value).second) {
                return false;
            }
        }
        if (at >= line.size()) {
            return false;
        }
        ++at;  // '}'
    }
    if (at >= line.size() || line[at] != ' ') {
        return false;
    }
    sample->value = line.substr(at + 1);
    return IsPlainNumber(sample->value);  // a timestamp after a blank fails too
}

// "# HELP name text" or "# TYPE name type".
inline bool ReadComment(const std::string& line, std::string* keyword, std::string* name,
                        std::string* rest) {
    if (line.compare(0, 2, "# ") != 0) {
        return false;
    }
    *keyword = line.substr(2, 5);
    if (*keyword != "HELP " && *keyword != "TYPE ") {
        return false;
    }
    size_t at = 7;
    if (!ReadName(line, &at, true, name) || at >= line.size() || line[at] != ' ') {
        return false;
    }
    *rest = line.substr(at + 1);
    return true;
}

inline bool Unescaped(const std::string& help, std::string* out) {
    out->clear();
    for (size_t i = 0; i < help.size(); ++i) {
        if (help[i] != '\\') {
            out->push_back(help[i]);
        } else if (i + 1 < help.size() && (help[i + 1] == '\\' || help[i + 1] == 'n')) {
            out->push_back(help[++i] == 'n' ? '\n' : '\\');
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace metrics_reader

// Reads `text` whole into `families` in the order written. False, with the
// reason in `error` when given, for anything the format or the rules above
// do not allow.
inline bool ReadMetrics(const std::string& text, std::vector<MetricFamilyRead>* families,
                        std::string* error = nullptr) {
    using namespace metrics_reader;
    std::string ignored;
    std::string& why = error != nullptr ? *error : ignored;
    families->clear();
    if (!IsUtf8(text)) {
        why = "not UTF-8";
        return false;
    }
    if (!text.empty() && text.back() != '\n') {
        why = "the last line has no line feed";
        return false;
    }
    std::map<std::string, bool> finished;  // families that ended
    std::map<std::string, bool> series;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        why = "line '" + line + "'";
        if (line.find('\r') != std::string::npos || line.empty()) {
            return false;
        }
        std::string name;
        MetricFamilyRead* family = families->empty() ? nullptr : &families->back();
        if (line[0] == '#') {
            std::string keyword;
            std::string rest;
            if (!ReadComment(line, &keyword, &name, &rest)) {
                return false;
            }
            if (family == nullptr || family->name != name) {
                if (family != nullptr) {
                    if (family->samples.empty()) {
                        why += ": the family before has no sample";
                        return false;
                    }
                    finished[family->name] = true;
                }
                if (finished.count(name) != 0) {
                    return false;  // a family again, after another
                }
                families->push_back(MetricFamilyRead());
                family = &families->back();
                family->name = name;
            }
            if (!family->samples.empty()) {
                return false;  // HELP and TYPE come before the samples
            }
            if (keyword == "HELP ") {
                if (!family->help.empty() || rest.empty() || !Unescaped(rest, &family->help)) {
                    return false;
                }
            } else {
                static const char* const kTypes[] = {"counter", "gauge", "histogram", "summary",
                                                     "untyped"};
                bool known = false;
                for (const char* type : kTypes) {
                    known = known || rest == type;
                }
                if (!family->type.empty() || !known) {
                    return false;
                }
                family->type = rest;
            }
            continue;
        }
        MetricSample sample;
        if (!ReadSample(line, &sample, &name) || family == nullptr || family->name != name ||
            family->help.empty() || family->type.empty()) {
            return false;  // also a sample without its family's HELP and TYPE
        }
        // Each value goes with its length: one that holds a line feed or "="
        // never passes for other labels.
        std::string key = name;
        for (const auto& label : sample.labels) {
            key +=
                "\n" + label.first + "=" + std::to_string(label.second.size()) + ":" + label.second;
        }
        if (!series.emplace(key, true).second) {
            why += ": a series twice";
            return false;
        }
        if (family->type == "counter" &&
            (name.size() < 6 || name.compare(name.size() - 6, 6, "_total") != 0 ||
             sample.value[0] == '-')) {
            return false;
        }
        family->samples.push_back(sample);
    }
    if (!families->empty() && families->back().samples.empty()) {
        why = "the last family has no sample";
        return false;
    }
    why.clear();
    return true;
}

// The family of that name, or null.
inline const MetricFamilyRead* FindFamily(const std::vector<MetricFamilyRead>& families,
                                          const std::string& name) {
    for (const MetricFamilyRead& family : families) {
        if (family.name == name) {
            return &family;
        }
    }
    return nullptr;
}

// The value of the sample with exactly these labels, or "" when there is none.
inline std::string SampleValue(const std::vector<MetricFamilyRead>& families,
                               const std::string& name,
                               const std::map<std::string, std::string>& labels = {}) {
    const MetricFamilyRead* family = FindFamily(families, name);
    if (family != nullptr) {
        for (const MetricSample& sample : family->samples) {
            if (sample.labels == labels) {
                return sample.value;
            }
        }
    }
    return std::string();
}

#endif
