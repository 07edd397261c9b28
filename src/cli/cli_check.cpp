#include "cli/cli_check.h"

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "cli/cartridges.h"
#include "model/config_values.h"
#include "model/status_codes.h"

namespace {

// Severity in the order the worst wins: OK, UNKNOWN, WARNING, CRITICAL.
enum Rank { RANK_OK = 0, RANK_UNKNOWN, RANK_WARNING, RANK_CRITICAL };

int ExitOf(Rank rank) {
    static const int kExit[] = {CHECK_OK, CHECK_UNKNOWN, CHECK_WARNING, CHECK_CRITICAL};
    return kExit[rank];
}

const char* const kStateWords[] = {"OK", "UNKNOWN", "WARNING", "CRITICAL"};

// What the supplies record and the status codes say of one cartridge.
enum CartridgeFlag {
    FLAG_LOW = 1,
    FLAG_OUT = 2,
    FLAG_LIFE_END = 4,
    FLAG_MISSING = 8,
};

enum { PROBLEM_TEXT_SIZE = 64, PROBLEM_LIMIT = CARTRIDGE_COUNT + STATUS_MAX_ENTRIES + 1 };

struct Problem {
    Rank rank;
    char text[PROBLEM_TEXT_SIZE];
};

struct Judgement {
    int flags[CARTRIDGE_COUNT];
    Problem problems[PROBLEM_LIMIT];
    int problemCount;
};

// Output that never passes its buffer; the text is cut where it is full.
struct LineWriter {
    char* out;
    size_t capacity;
    size_t length;
};

LineWriter StartLine(char* out, size_t capacity) {
    LineWriter writer = {out, out == nullptr ? 0 : capacity, 0};
    if (writer.capacity > 0) {
        out[0] = '\0';
    }
    return writer;
}

void Put(LineWriter* writer, const char* format, ...) {
    if (writer->capacity == 0 || writer->length >= writer->capacity - 1) {
        return;
    }
    va_list args;
    va_start(args, format);
    const int written =
        vsnprintf(writer->out + writer->length, writer->capacity - writer->length, format, args);
    va_end(args);
    if (written > 0) {
        writer->length += static_cast<size_t>(written);
        if (writer->length > writer->capacity - 1) {
            writer->length = writer->capacity - 1;
        }
    }
}

void AddProblem(Judgement* judgement, Rank rank, const char* format, ...) {
    if (judgement->problemCount >= PROBLEM_LIMIT) {
        return;
    }
    Problem* problem = &judgement->problems[judgement->problemCount++];
    problem->rank = rank;
    va_list args;
    va_start(args, format);
    vsnprintf(problem->text, sizeof problem->text, format, args);
    va_end(args);
}

// Entry i of the list as text: up to six characters, each shown as it is
// when it is a letter or a digit and as "?" otherwise, since the printer's
// bytes must not break the line ("|" starts the performance data).
void EntryText(const StatusList& status, int i, char code[STATUS_CODE_LENGTH + 1],
               char shown[STATUS_CODE_LENGTH + 1]) {
    const char* entry = status.statusCodes + i * STATUS_CODE_LENGTH;
    int length = 0;
    while (length < STATUS_CODE_LENGTH && entry[length] != '\0') {
        const char c = entry[length];
        const bool plain =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        code[length] = c;
        shown[length] = plain ? c : '?';
        ++length;
    }
    code[length] = '\0';
    shown[length] = '\0';
}

Rank RankOf(StatusSeverity severity) {
    switch (severity) {
        case SEVERITY_CRITICAL:
            return RANK_CRITICAL;
        case SEVERITY_WARNING:
            return RANK_WARNING;
        case SEVERITY_OK:
            break;
    }
    return RANK_OK;
}

// The cartridge flag a code's effect sets, and whether it is the imaging
// cartridge's or the toners' of the code's mask.
int EffectFlag(CartridgeEffect effect, bool* imaging) {
    *imaging = effect == IMAGING_LOW || effect == IMAGING_END || effect == IMAGING_LIFE_END;
    switch (effect) {
        case TONER_NOT_INSTALLED:
            return FLAG_MISSING;
        case TONER_OUT:
        case IMAGING_END:
            return FLAG_OUT;
        case TONER_LIFE_END:
        case IMAGING_LIFE_END:
            return FLAG_LIFE_END;
        case TONER_LOW:
        case IMAGING_LOW:
            return FLAG_LOW;
        case NO_CARTRIDGE_EFFECT:
            break;
    }
    return 0;
}

// Pass 1 (`problems` false) gathers the cartridge flags; pass 2 names the
// other problems, after the cartridges. The status code table says what
// each code means.
void JudgeCode(const char* code, const char* shown, bool problems, Judgement* judgement) {
    const StatusMeaning meaning = StatusCodeMeaning(code);
    if (meaning.problem != nullptr) {
        if (problems) {
            AddProblem(judgement, RankOf(meaning.severity), "%s (%s)", meaning.problem, shown);
        }
        return;
    }
    bool imaging = false;
    const int flag = EffectFlag(meaning.effect, &imaging);
    if (problems || flag == 0) {
        return;
    }
    for (int c = 0; c < CARTRIDGE_COUNT; ++c) {
        const bool named =
            imaging ? c == IMAGING_CARTRIDGE : (kCartridges[c].mask & meaning.tonerMask) != 0;
        if (named) {
            judgement->flags[c] |= flag;
        }
    }
}

Rank FlagRank(int flags) {
    if ((flags & (FLAG_OUT | FLAG_LIFE_END | FLAG_MISSING)) != 0) {
        return RANK_CRITICAL;
    }
    return (flags & FLAG_LOW) != 0 ? RANK_WARNING : RANK_OK;
}

Rank Worse(Rank a, Rank b) {
    return a > b ? a : b;
}

// One cartridge: its state field, the status codes' flags and its level.
void JudgeCartridge(const CheckInput& input, int c, Judgement* judgement, int* level,
                    bool* levelKnown) {
    const Cartridge& cartridge = kCartridges[c];
    const CartridgeState state =
        ReadCartridgeState(InfoField(input.supplies, cartridge.stateField));
    int flags = judgement->flags[c];
    if (state == CARTRIDGE_LOW) {
        flags |= FLAG_LOW;
    } else if (state == CARTRIDGE_END) {
        flags |= FLAG_OUT;
    } else if (state == CARTRIDGE_LIFE_END) {
        flags |= FLAG_LIFE_END;
    }
    *levelKnown = CartridgeLevel(*input.supplies, cartridge, level);

    Rank rank = FlagRank(flags);
    if (!*levelKnown) {
        rank = Worse(rank, RANK_UNKNOWN);
    } else if (*level < input.critical) {
        rank = RANK_CRITICAL;
    } else if (*level < input.warning) {
        rank = Worse(rank, RANK_WARNING);
    }
    if (rank == RANK_OK) {
        return;
    }
    char words[48];
    LineWriter writer = StartLine(words, sizeof words);
    if ((flags & FLAG_MISSING) != 0) {
        Put(&writer, " not installed");
    }
    if ((flags & FLAG_LIFE_END) != 0) {
        Put(&writer, " life end");
    } else if ((flags & FLAG_OUT) != 0) {
        Put(&writer, " %s", cartridge.outWord);
    } else if ((flags & FLAG_LOW) != 0) {
        Put(&writer, " low");
    }
    if (*levelKnown) {
        AddProblem(judgement, rank, "%s%s %d%%", cartridge.name, words, *level);
    } else {
        AddProblem(judgement, rank, "%s%s level unknown", cartridge.name, words);
    }
}

}  // namespace

int ComposeCheckUnknown(const char* reason, char* out, size_t capacity) {
    LineWriter writer = StartLine(out, capacity);
    Put(&writer, "TELVANE UNKNOWN - ");
    const size_t start = writer.length;
    Put(&writer, "%s", reason == nullptr ? "" : reason);
    // The reason may quote the user's arguments: nothing in it may start the
    // performance data or a second line.
    for (size_t i = start; i < writer.length; ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c == '|' || c < 0x20 || c == 0x7F) {
            out[i] = '?';
        }
    }
    return CHECK_UNKNOWN;
}

int ComposeCheck(const CheckInput& input, char* out, size_t capacity) {
    if (input.supplies == nullptr && input.status == nullptr) {
        return ComposeCheckUnknown("no answer from the printer", out, capacity);
    }
    // One reply missing: judged as empty, so what the other tells still
    // counts and the missing part shows as unknown.
    SuppliesInfo noSupplies;
    memset(&noSupplies, 0, sizeof noSupplies);
    StatusList noStatus;
    memset(&noStatus, 0, sizeof noStatus);
    CheckInput judged = input;
    if (judged.supplies == nullptr) {
        judged.supplies = &noSupplies;
    }
    if (judged.status == nullptr) {
        judged.status = &noStatus;
    }
    Judgement judgement;
    memset(&judgement, 0, sizeof judgement);

    const StatusList& status = *judged.status;
    int count = status.statusCount;
    count = count < 0 ? 0 : count > STATUS_MAX_ENTRIES ? STATUS_MAX_ENTRIES : count;
    char codes[STATUS_MAX_ENTRIES][STATUS_CODE_LENGTH + 1];
    char shown[STATUS_MAX_ENTRIES][STATUS_CODE_LENGTH + 1];
    for (int i = 0; i < count; ++i) {
        EntryText(status, i, codes[i], shown[i]);
        JudgeCode(codes[i], shown[i], false, &judgement);
    }
    // Cartridges are named first: they are what a person replaces.
    int levels[CARTRIDGE_COUNT] = {};
    bool known[CARTRIDGE_COUNT] = {};
    for (int c = 0; c < CARTRIDGE_COUNT; ++c) {
        JudgeCartridge(judged, c, &judgement, &levels[c], &known[c]);
    }
    for (int i = 0; i < count; ++i) {
        JudgeCode(codes[i], shown[i], true, &judgement);
    }
    if (count == 0) {
        AddProblem(&judgement, RANK_UNKNOWN, "no status code");
    }

    Rank worst = RANK_OK;
    for (int i = 0; i < judgement.problemCount; ++i) {
        worst = Worse(worst, judgement.problems[i].rank);
    }

    LineWriter writer = StartLine(out, capacity);
    Put(&writer, "TELVANE %s - ", kStateWords[worst]);
    if (judgement.problemCount == 0) {
        Put(&writer, "toner and imaging cartridge at %d%% or more, no fault", input.warning);
    }
    // The worst problems first, each group in the order found.
    int named = 0;
    for (int rank = RANK_CRITICAL; rank > RANK_OK; --rank) {
        for (int i = 0; i < judgement.problemCount; ++i) {
            const Problem& problem = judgement.problems[i];
            if (problem.rank != rank || named >= CHECK_MAX_PROBLEMS) {
                continue;
            }
            Put(&writer, named == 0 ? "%s" : ", %s", problem.text);
            ++named;
        }
    }
    if (judgement.problemCount > named) {
        Put(&writer, " and %d more", judgement.problemCount - named);
    }
    Put(&writer, " |");
    for (int c = 0; c < CARTRIDGE_COUNT; ++c) {
        if (known[c]) {
            Put(&writer, " '%s'=%d%%;%d:;%d:;0;100", kCartridges[c].label, levels[c], input.warning,
                input.critical);
        } else {
            Put(&writer, " '%s'=U;%d:;%d:;0;100", kCartridges[c].label, input.warning,
                input.critical);
        }
    }
    return ExitOf(worst);
}
