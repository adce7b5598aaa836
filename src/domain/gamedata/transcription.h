// Latin (pinyin) and phonetic-symbol (zhuyin) transcriptions of Chinese text, so that a keyword
// typed in either finds a Chinese name.
//
// Each Han character takes its first Mandarin reading (one reading per character: polyphones take
// the first), written without tone marks, "ü" as "v", in lower case, with nothing between the
// syllables. Characters without a reading and all other characters are copied unchanged.
#pragma once

#include <string>
#include <string_view>

std::string toPinyin(std::string_view text);
// The first letter of each Han character's syllable, with one blank where a run of Han
// characters and a run of other characters meet ("火龙G级" → "hl G j"); other characters are
// copied unchanged. What a user types to find a name by its initials.
std::string toPinyinInitials(std::string_view text);
// The zhuyin of each Han character, from its pinyin syllable, without tone marks.
std::string toZhuyin(std::string_view text);
// The zhuyin of one toneless syllable as toPinyin writes it ("zhong" → "ㄓㄨㄥ"); empty when the
// syllable is not in the table.
std::string_view zhuyinOfSyllable(std::string_view syllable);
