/*
 * Turns a fault's id and arguments into a sentence in English or Russian. A constant table holds a
 * pair of texts for each id, and the id's number is the index of its row, so the order of the rows
 * is checked at compile time and lookup needs no search. FaultText::In picks the text of one
 * language and puts the arguments into its numbered places. Those arguments are themselves pairs
 * of texts: Word makes one from a row of the same table and SystemReason from an error number, so
 * a sentence and the words inside it come out in the same language. Apart from the constant table
 * the code keeps no state of its own.
 */
#include "model/FaultText.h"

#include <cerrno>
#include <cstring>

namespace {

// One row of the table. Both texts number their places by the same argument list, so "{2}" must
// mean the same argument in each, though a language may place it elsewhere in the sentence or use
// it more than once, as CountableFrom does with "{1}". The members are plain pointers to string
// literals, which lets the whole table be a compile-time constant that the static_assert can read.
struct Template {
    // Used only by the order check; a lookup goes by the row's position and does not compare it.
    FaultId id;
    const char* english;
    const char* russian;
};

// In the order of FaultId: the check below holds it so.
constexpr Template Templates[] = {
    {FaultId::NotUtf8, "the text is not UTF-8", "текст не в кодировке UTF-8"},
    {FaultId::TextGoesOn, "the text goes on after the JSON value",
     "после значения JSON текст продолжается"},
    {FaultId::CommentNotClosed, "a comment /* is not closed by */",
     "комментарий /* не закрыт знаками */"},
    {FaultId::TooManyValues, "the text holds more than {1} values",
     "в тексте больше {1} значений"},
    {FaultId::NestedTooDeep, "arrays and objects are nested deeper than {1}",
     "массивы и объекты вложены глубже {1} уровней"},
    {FaultId::TextEndsBeforeValue, "the text ends where a value should follow",
     "текст кончается там, где должно быть значение"},
    {FaultId::ValueShouldFollow, "a value should follow here", "здесь должно быть значение"},
    {FaultId::Expected, "expected {1}", "ожидается {1}"},
    {FaultId::KeyTwice, "the key {1} is given twice", "ключ {1} задан дважды"},
    {FaultId::HexDigits, "\\u needs four hexadecimal digits",
     "после \\u нужны четыре шестнадцатеричные цифры"},
    {FaultId::LoneLowSurrogate, "a \\u escape holds a lone low surrogate",
     "в записи \\u одиночная младшая половина суррогатной пары"},
    {FaultId::HighSurrogateAlone, "a \\u escape of a high surrogate needs its low one after it",
     "за записью \\u старшей половины суррогатной пары должна идти младшая"},
    {FaultId::StringNotClosed, "a string is not closed by \"", "строка не закрыта знаком \""},
    {FaultId::ControlInString, "a string holds a control character; write it as an escape",
     "в строке управляющий символ; запишите его через \\"},
    {FaultId::UnknownEscape, "a string holds an unknown escape",
     "в строке неизвестная запись через \\"},
    {FaultId::NumberDigit, "a number needs a digit here", "в числе здесь нужна цифра"},
    {FaultId::NumberDigitAfterPoint, "a number needs a digit after its decimal point",
     "в числе нужна цифра после десятичной точки"},
    {FaultId::NumberDigitInExponent, "a number needs a digit in its exponent",
     "в порядке числа нужна цифра"},
    {FaultId::NumberOutOfRange, "the number is beyond the range of a double",
     "число вне диапазона чисел двойной точности"},

    {FaultId::CommaOrBrace, "',' or '}'", "',' или '}'"},
    {FaultId::CommaOrBracket, "',' or ']'", "',' или ']'"},
    {FaultId::ColonAfterKey, "':' after the key", "':' после ключа"},
    {FaultId::QuotedKey, "a key in double quotes", "ключ в двойных кавычках"},
    {FaultId::TypeNull, "null", "null"},
    {FaultId::TypeBoolean, "true or false", "true или false"},
    {FaultId::TypeNumber, "a number", "число"},
    {FaultId::TypeString, "a string", "строка"},
    {FaultId::TypeArray, "an array", "массив"},
    {FaultId::TypeObject, "an object", "объект"},
    {FaultId::UnitSquareMetres, "m^2", "м^2"},
    {FaultId::UnitMetresToTheFourth, "m^4", "м^4"},
    {FaultId::UnitPascal, "N/m^2", "Н/м^2"},
    {FaultId::UnitDensity, "kg/m^3", "кг/м^3"},
    {FaultId::UnitMetres, "m", "м"},
    {FaultId::UnitKilograms, "kg", "кг"},
    {FaultId::SpringsOfSupport, "N/m along k, n, b; N*m/rad about them",
     "Н/м вдоль k, n, b; Н*м/рад вокруг них"},
    {FaultId::StiffnessOfAbsorber, "N/m along k, n, b", "Н/м вдоль k, n, b"},
    {FaultId::RotaryOfMass, "kg*m^2 about k, n, b", "кг*м^2 вокруг k, n, b"},

    {FaultId::UnknownKey, "unknown key; the keys here are {1}",
     "неизвестный ключ; здесь бывают ключи {1}"},
    {FaultId::NeedsKey, "needs the key \"{1}\"", "нужен ключ \"{1}\""},
    {FaultId::NeedsType, "needs {1}, not {2}", "ожидается {1}, а не {2}"},
    {FaultId::TooManyItems, "holds {1} items; a structure may have at most {2}",
     "элементов списка {1}; в конструкции их может быть не больше {2}"},
    {FaultId::MustBeAbove0, "must be a number above 0 ({1}), not {2}",
     "должно быть числом больше 0 ({1}), а не {2}"},
    {FaultId::NeedsNumbers, "needs an array of {1} numbers ({2})",
     "ожидается массив из {1} чисел ({2})"},
    {FaultId::MustBe0OrAbove, "must be 0 or above, not {1}",
     "должно быть не меньше 0, а не {1}"},
    {FaultId::AllZero, "all {1} are 0: it would do nothing",
     "все {1} равны 0: это ничего не даст"},
    {FaultId::ConventionsValue, "must be \"program\" or \"beam\", not {1}",
     "должно быть \"program\" или \"beam\", а не {1}"},
    {FaultId::OffRod, "{1} m is off rod {2} (0 to {3} m)",
     "{1} м вне стержня {2} (от 0 до {3} м)"},
    {FaultId::BetweenBoundaries,
     "{1} m lies between the segment boundaries {2} and {3} m of rod {4} ({5} segments of {6} m)",
     "{1} м лежит между границами сегментов {2} и {3} м стержня {4} ({5} сегментов по {6} м)"},
    {FaultId::AlongRod, "must point across the rod, not along it (or be 0)",
     "должно быть направлено поперёк стержня, а не вдоль него (и не быть нулевым)"},
    {FaultId::NeedsARod, "needs at least one rod", "нужен хотя бы один стержень"},
    {FaultId::NameBytes, "must be 1 to {1} bytes without control characters",
     "должно быть длиной от 1 до {1} байт без управляющих символов"},
    {FaultId::RodNameTaken, "{1} is the name of rods[{2}] already",
     "{1} уже имя стержня rods[{2}]"},
    {FaultId::RodTooLong, "the rod is longer than a double can hold",
     "длина стержня больше наибольшего числа двойной точности"},
    {FaultId::RodNoLength, "the rod has no length: \"to\" is \"from\"",
     "у стержня нет длины: \"to\" совпадает с \"from\""},
    {FaultId::TooManySegments,
     "the rods have more than {1} segments in all: make model.segment longer",
     "у стержней всего больше {1} сегментов: увеличьте model.segment"},
    {FaultId::PlaceTwice, "the place {1} m is given twice", "место {1} м задано дважды"},
    {FaultId::NoRodNamed, "there is no rod {1}", "нет стержня {1}"},
    {FaultId::ClampOrSprings, "a support is a clamp or springs, not both",
     "опора бывает заделкой или пружинами, но не тем и другим сразу"},
    {FaultId::ClampFalse, "false holds nothing: give \"springs\" instead",
     "false ничего не держит: задайте вместо этого \"springs\""},
    {FaultId::NeedsClampOrSprings, "needs \"clamp\": true or \"springs\"",
     "нужен \"clamp\": true или \"springs\""},
    {FaultId::SupportTwice, "supports[{1}] holds this point already",
     "эту точку уже держит supports[{1}]"},
    {FaultId::JointNameTaken, "{1} names another joint already",
     "{1} уже имя другого соединения"},
    {FaultId::JointToItself, "a joint joins two rods, not a rod to itself",
     "соединение соединяет два стержня, а не стержень с самим собой"},
    {FaultId::JointKindValue, "must be \"rigid\", \"hinge\" or \"link\", not {1}",
     "должно быть \"rigid\", \"hinge\" или \"link\", а не {1}"},
    {FaultId::BelongsToHinge, "belongs to a hinge", "бывает только у шарнира (\"hinge\")"},
    {FaultId::BelongsToLink, "belongs to a link", "бывает только у связи (\"link\")"},
    {FaultId::JointApart,
     "the points of a {1} joint must meet, but lie {2} m apart (a \"link\" may join points apart)",
     "точки соединения \"{1}\" должны совпадать, а они в {2} м друг от друга (разнесённые точки "
     "соединяет \"link\")"},
    {FaultId::TransmitDigits, "needs six digits 0 or 1 (Nk, Nn, Nb, Mk, Mn, Mb), not {1}",
     "нужны шесть цифр 0 или 1 (Nk, Nn, Nb, Mk, Mn, Mb), а не {1}"},
    {FaultId::MassBelow0, "must be 0 or above (kg), not {1}",
     "должно быть не меньше 0 (кг), а не {1}"},
    {FaultId::MassDoesNothing, "a mass of 0 without rotary inertia would do nothing",
     "масса 0 без инерции вращения ничего не даст"},
    {FaultId::LoadKindValue, "must be one of Qk, Qn, Qb, Mk, Mn, Mb, not {1}",
     "должно быть одним из Qk, Qn, Qb, Mk, Mn, Mb, а не {1}"},

    {FaultId::CannotRead, "cannot be read: {1}", "не читается: {1}"},
    {FaultId::FileTooLarge, "the file is larger than {1} MiB; a structure file is not that large",
     "файл больше {1} МиБ; файлы конструкций не бывают такими большими"},

    {FaultId::RefinedTooLarge,
     "the structure's {1} segments, each cut into {2}, are more than the {3} a structure may have",
     "сегментов конструкции {1}, каждый разбит на {2}: вместе их больше {3}, допустимых в "
     "конструкции"},
    {FaultId::TooManyRecords,
     "The structure has more than {1} records at this segment length and refinement; take "
     "longer segments or a smaller refinement",
     "В конструкции больше {1} записей при этой длине сегмента и этом дроблении; возьмите "
     "сегменты длиннее или дробление меньше"},
    {FaultId::TooManyNodeRecords, "The structure has more than {1} records",
     "В конструкции больше {1} записей"},
    {FaultId::TooManyJointSets,
     "The structure's joints need {1} sets of six equations (a link two); at most {2} fit",
     "Соединениям конструкции нужно {1} групп по шесть уравнений (связи две); помещается не "
     "больше {2}"},
    {FaultId::PassTooLarge,
     "The rod {1} has {2} records and {3} joints, more than one pass over it can hold; take "
     "longer segments or fewer joints on it",
     "У стержня {1} записей {2} и соединений {3}, больше, чем вмещает один проход по нему; "
     "возьмите сегменты длиннее или соединений на нём меньше"},
    {FaultId::FreeBody,
     "The structure is free to move as a rigid body (or as a mechanism): at w = 0 nothing "
     "holds it; add supports or joints",
     "Конструкция свободна двигаться как твёрдое тело (или как механизм): при w = 0 её ничто не "
     "держит; добавьте опоры или соединения"},
    {FaultId::CountableFrom,
     "Between 0 and {1} rad/s this structure's compliances span more digits than the solver "
     "carries (a support holds some directions of a point stiffly and leaves others free): it is "
     "computed at w = 0 and from {1} rad/s on",
     "От 0 до {1} рад/с податливости этой конструкции различаются на большее число разрядов, "
     "чем держит расчёт (опора жёстко держит одни направления точки и оставляет свободными другие): "
     "она рассчитывается при w = 0 и от {1} рад/с"},
};

// Compares each row's id with its position. If the rows of KeyTwice (8) and HexDigits (9) were
// swapped, for instance, the loop would find 9 at position 8 and return false, and the build would
// stop instead of the program reporting one fault with another's text.
constexpr bool InIdOrder()
{
    // FaultId gives its enumerators no values of their own, so they run from 0 without gaps and
    // Count, being the last, is the number of real ids. A new id therefore has to go before Count.
    for (int i = 0; i < static_cast<int>(FaultId::Count); ++i)
        if (static_cast<int>(Templates[i].id) != i)
            return false;
    return true;
}
// The size is compared first for a reason: with too few rows the && stops there, and InIdOrder
// does not read past the end of the table. The size also catches surplus rows, which the loop,
// ending at Count, would not see. A new fault thus needs its enumerator and its row at the same
// place in both lists.
static_assert(std::size(Templates) == static_cast<size_t>(FaultId::Count) && InIdOrder(),
              "one template for each FaultId, in its order");

// The id must be one of the real faults: Count would index one past the last row, and nothing
// checks this at run time. The reference stays valid for the whole run, since the table has static
// storage, so callers may keep pointers or views into its texts.
const Template& TemplateOf(FaultId id)
{
    return Templates[static_cast<int>(id)];
}

// The C library's reasons the reader meets; any other by its number.
std::string RussianReason(int error)
{
    // The phrases start in lower case and have no full stop because they are made to follow a
    // colon inside a sentence, as in the CannotRead template.
    switch (error) {
    case ENOENT:
        return "нет такого файла или папки";
    case EACCES:
        return "нет доступа";
    case EISDIR:
        return "это папка";
    case EIO:
        return "ошибка ввода-вывода";
    default:
        // The number keeps an error without a phrase of its own identifiable: 24 gives "ошибка
        // системы 24".
        return "ошибка системы " + std::to_string(error);
    }
}

} // namespace

// Builds the sentence in one pass from left to right. NeedsType with the words of TypeNumber and
// TypeString, for example, turns "needs {1}, not {2}" into "needs a number, not a string", and the
// Russian text into "ожидается число, а не строка". Inserted text goes straight to the output and
// is not scanned again, so a key or a name from the user that happens to contain "{1}" appears as
// it was written.
std::string FaultText::In(Language language) const
{
    const Template& t = TemplateOf(id);
    // Any language other than English gets the Russian text, the same rule as in FaultWord::In, so
    // that a sentence and its arguments cannot differ in language.
    const std::string_view text = language == Language::English ? t.english : t.russian;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A place is exactly three characters: a brace, one digit from 1 to 9, a brace. "{0}" and
        // "{10}" are ordinary text. The length is tested first, which keeps the two look-aheads
        // within the text and still accepts a place at its very end, as in "expected {1}". In
        // UTF-8 the bytes of a Cyrillic letter are all above the ASCII range, so going byte by
        // byte cannot mistake part of one for a brace or a digit.
        const bool slot = i + 2 < text.size() && text[i] == '{' && text[i + 1] >= '1' &&
                          text[i + 1] <= '9' && text[i + 2] == '}';
        // Places count from 1 and arguments from 0, so "{1}" gives n = 0. Ordinary text gets
        // args.size(), an index no argument has, so the one test below sorts out both cases.
        const size_t n = slot ? static_cast<size_t>(text[i + 1] - '1') : args.size();
        // A place whose argument was not given fails this test too: with two arguments "{3}" gives
        // n = 2, and its characters are copied unchanged instead of reading past the end of args.
        if (n < args.size()) {
            out += args[n].In(language);
            // Passes over the digit and the closing brace; the loop's own increment passes the
            // opening one.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Copies the texts as they stand, without filling any places. A template that has places would
// carry its "{1}" literally into the other sentence, because In does not look into inserted text.
FaultWord Word(FaultId id)
{
    const Template& t = TemplateOf(id);
    return FaultWord(t.english, t.russian);
}

// Takes the error number as an argument instead of reading errno itself, so the caller has to pick
// it up right after the failed call, before another library call can change it.
FaultWord SystemReason(int error)
{
    // The text strerror returns is copied into the FaultWord's own string here, so the result does
    // not depend on the C library's buffer, which a later call may overwrite.
    return FaultWord(std::strerror(error), RussianReason(error));
}
