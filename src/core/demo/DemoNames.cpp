/*
 * Composes plausible shop names from fixed word lists, drawing with a DemoRandom. Drug items join
 * a stem, an ending, a form and a strength, and supplies join a kind and a size. People,
 * suppliers, addresses and mobile numbers pick one word from each of their lists. Company names
 * and article numbers take an index instead and draw nothing. Each list is a function-local static
 * built on its first use. The order in which a function draws is part of its output for a seed:
 * reordering the draws changes every name that follows.
 */
#include "DemoNames.h"

#include "DemoRandom.h"

using namespace Qt::Literals::StringLiterals;

namespace DemoNames {

namespace {

// The same word in Arabic and in Latin letters; the two spellings go into the item's name and its
// foreign name.
struct Word
{
    QString arabic;
    QString latin;
};

const QList<Word>& stems()
{
    // Thirty stems; with the sixteen endings they give 480 generic names.
    static const QList<Word> list{
        {u"أموكسي"_s, u"Amoxi"_s},  {u"سيفا"_s, u"Cefa"_s},     {u"بارا"_s, u"Para"_s},
        {u"ديكلو"_s, u"Diclo"_s},   {u"إيبو"_s, u"Ibu"_s},      {u"أزيثرو"_s, u"Azithro"_s},
        {u"ميترو"_s, u"Metro"_s},   {u"لوسار"_s, u"Losar"_s},   {u"أملو"_s, u"Amlo"_s},
        {u"أتور"_s, u"Ator"_s},     {u"روسو"_s, u"Rosu"_s},     {u"أوميب"_s, u"Omep"_s},
        {u"سيبرو"_s, u"Cipro"_s},   {u"ليفو"_s, u"Levo"_s},     {u"كلاري"_s, u"Clari"_s},
        {u"ميتفور"_s, u"Metfor"_s}, {u"غليبين"_s, u"Glibin"_s}, {u"فالسار"_s, u"Valsar"_s},
        {u"كاندي"_s, u"Cande"_s},   {u"بيسو"_s, u"Biso"_s},     {u"رانيتي"_s, u"Raniti"_s},
        {u"فامو"_s, u"Famo"_s},     {u"لورا"_s, u"Lora"_s},     {u"سيتيري"_s, u"Ceteri"_s},
        {u"مونتي"_s, u"Monte"_s},   {u"ترامو"_s, u"Tramo"_s},   {u"كيتو"_s, u"Keto"_s},
        {u"فلوكو"_s, u"Fluco"_s},   {u"دوكسي"_s, u"Doxy"_s},    {u"بريدني"_s, u"Predni"_s},
    };
    return list;
}

const QList<Word>& endings()
{
    static const QList<Word> list{
        {u"سيلين"_s, u"cillin"_s},
        {u"مايسين"_s, u"mycin"_s},
        {u"فين"_s, u"fen"_s},
        {u"زول"_s, u"zole"_s},
        {u"تان"_s, u"tan"_s},
        {u"ديبين"_s, u"dipine"_s},
        {u"ستاتين"_s, u"statin"_s},
        {u"برازول"_s, u"prazole"_s},
        {u"كسين"_s, u"xin"_s},
        {u"مول"_s, u"mol"_s},
        {u"لول"_s, u"lol"_s},
        {u"بريل"_s, u"pril"_s},
        {u"فلوكساسين"_s, u"floxacin"_s},
        {u"تيدين"_s, u"tidine"_s},
        {u"مايد"_s, u"mide"_s},
        {u"زين"_s, u"zine"_s},
    };
    return list;
}

struct Form
{
    Word name;
    QString pharmaceuticalForm;
    Packing packing;
};

const QList<Form>& forms()
{
    // Built on every call, but copied into the static list on the first call only.
    const Packing strips{{u"شريط"_s, u"علبة"_s, u"كرتونة"_s}, {2, 3, 5}, {20, 50}};
    // An empty third unit name: bottles have two units, so thirdTimes stays empty.
    const Packing bottles{{u"عبوة"_s, u"كرتونة"_s, {}}, {12, 24}, {}};
    const Packing ampoules{{u"أمبولة"_s, u"علبة"_s, u"كرتونة"_s}, {5, 10}, {10, 20}};
    const Packing tubes{{u"أنبوب"_s, u"علبة"_s, {}}, {10, 12}, {}};
    static const QList<Form> list{
        {{u"أقراص"_s, u"Tab"_s}, u"فموي"_s, strips},
        {{u"كبسولات"_s, u"Cap"_s}, u"فموي"_s, strips},
        {{u"شراب"_s, u"Syrup"_s}, u"فموي"_s, bottles},
        {{u"حقن"_s, u"Inj"_s}, u"حقن عضلي"_s, ampoules},
        {{u"مرهم"_s, u"Oint"_s}, u"موضعي"_s, tubes},
        {{u"قطرة"_s, u"Drops"_s}, u"موضعي"_s, tubes},
        {{u"بخاخ"_s, u"Spray"_s}, u"استنشاق"_s, bottles},
        {{u"تحاميل"_s, u"Supp"_s}, u"شرجي"_s, {{u"شريط"_s, u"علبة"_s, {}}, {2}, {}}},
    };
    return list;
}

const QList<int>& strengths()
{
    // Strengths in milligrams, as the names print them.
    static const QList<int> list{5, 10, 20, 25, 40, 50, 100, 125, 250, 500, 850, 1000};
    return list;
}

const QList<Word>& supplies()
{
    static const QList<Word> list{
        {u"شاش طبي"_s, u"Gauze"_s},           {u"قطن طبي"_s, u"Cotton"_s},
        {u"ميزان حرارة"_s, u"Thermometer"_s}, {u"حفاضات أطفال"_s, u"Diapers"_s},
        {u"حليب أطفال"_s, u"Baby milk"_s},    {u"كريم مرطب"_s, u"Moisturizer"_s},
        {u"معجون أسنان"_s, u"Toothpaste"_s},  {u"فرشاة أسنان"_s, u"Toothbrush"_s},
        {u"لصقات جروح"_s, u"Plasters"_s},     {u"كمامات"_s, u"Face masks"_s},
        {u"واقي شمس"_s, u"Sunscreen"_s},      {u"شامبو طبي"_s, u"Medical shampoo"_s},
    };
    return list;
}

const QList<Word>& sizes()
{
    static const QList<Word> list{
        {u"صغير"_s, u"S"_s}, {u"وسط"_s, u"M"_s}, {u"كبير"_s, u"L"_s}, {u"عائلي"_s, u"XL"_s}};
    return list;
}

ItemDescription drug(DemoRandom& random)
{
    // Drawn as indexes, not with pick, because the indexes also make the family.
    const int stem = random.between(0, int(stems().size()) - 1);
    const int ending = random.between(0, int(endings().size()) - 1);
    const Form& form = random.pick(forms());
    const int strength = random.pick(strengths());
    // The Latin stem and ending make the generic name, which serves as both composition and
    // substance.
    const QString generic = stems().at(stem).latin + endings().at(ending).latin;
    ItemDescription item;
    item.name = u"%1%2 %3 ملغ %4"_s.arg(stems().at(stem).arabic, endings().at(ending).arabic)
                    .arg(strength)
                    .arg(form.name.arabic);
    item.foreignName = u"%1 %2mg %3"_s.arg(generic).arg(strength).arg(form.name.latin);
    item.composition = generic;
    item.substance = generic;
    item.concentration = u"%1 ملغ"_s.arg(strength);
    item.shape = form.name.arabic;
    item.pharmaceuticalForm = form.pharmaceuticalForm;
    // Every stem and ending pair is its own family, whatever the form or strength: stem 2 with
    // ending 3 gives 2 * 16 + 3 = 35. Drug families run from 0 to 30 * 16 - 1 = 479.
    item.family = stem * int(endings().size()) + ending;
    item.packing = form.packing;
    return item;
}

ItemDescription supply(DemoRandom& random)
{
    const int kind = random.between(0, int(supplies().size()) - 1);
    const Word& size = random.pick(sizes());
    ItemDescription item;
    item.name = supplies().at(kind).arabic + u' ' + size.arabic;
    item.foreignName = supplies().at(kind).latin + u' ' + size.latin;
    item.shape = supplies().at(kind).arabic;
    // Negative, so a supply never shares a family with a drug: kind 0 gives -1 and kind 11 gives
    // -12. Every size of one kind is a substitute for the others.
    item.family = -1 - kind;
    // One packing serves every supply.
    item.packing = {{u"قطعة"_s, u"علبة"_s, u"كرتونة"_s}, {10, 12, 20}, {10}};
    return item;
}

const QList<QString>& companyHeads()
{
    static const QList<QString> list{u"شركة"_s, u"مختبرات"_s, u"مصانع"_s, u"دار"_s};
    return list;
}

const QList<QString>& companyCores()
{
    static const QList<QString> list{
        u"الحكمة"_s,  u"الشفاء"_s, u"النور"_s,  u"الرازي"_s, u"ابن سينا"_s,
        u"الدواء"_s,  u"الأمل"_s,  u"الحياة"_s, u"البلسم"_s, u"الفارابي"_s,
        u"المتحدة"_s, u"الشرق"_s,  u"الخليج"_s, u"النيل"_s,  u"الجزيرة"_s,
        u"البيان"_s,  u"الرحمة"_s, u"السلام"_s, u"الهلال"_s, u"الكندي"_s,
    };
    return list;
}

const QList<QString>& companyTails()
{
    static const QList<QString> list{u"للأدوية"_s, u"للصناعات الدوائية"_s, u"الطبية"_s, u"فارما"_s};
    return list;
}

const QList<QString>& firstNames()
{
    static const QList<QString> list{
        u"محمد"_s, u"أحمد"_s, u"علي"_s,  u"خالد"_s,  u"عمر"_s,  u"يوسف"_s, u"إبراهيم"_s,
        u"حسن"_s,  u"سامي"_s, u"رامي"_s, u"فاطمة"_s, u"مريم"_s, u"سارة"_s, u"ليلى"_s,
        u"هدى"_s,  u"نور"_s,  u"رنا"_s,  u"زينب"_s,  u"سلمى"_s, u"منى"_s,
    };
    return list;
}

const QList<QString>& fatherNames()
{
    static const QList<QString> list{u"محمد"_s,  u"أحمد"_s, u"محمود"_s, u"عبد الله"_s, u"سعيد"_s,
                                     u"مصطفى"_s, u"حسين"_s, u"جميل"_s,  u"كمال"_s,     u"عادل"_s};
    return list;
}

const QList<QString>& familyNames()
{
    static const QList<QString> list{
        u"الخطيب"_s,  u"الحسيني"_s, u"العلي"_s,   u"النجار"_s, u"الحداد"_s,
        u"الشامي"_s,  u"المصري"_s,  u"العمري"_s,  u"الزعبي"_s, u"القاسم"_s,
        u"التميمي"_s, u"الكردي"_s,  u"البدوي"_s,  u"السعدي"_s, u"الربيعي"_s,
        u"الحلبي"_s,  u"الخوري"_s,  u"المحمود"_s, u"الصالح"_s, u"الأحمد"_s,
    };
    return list;
}

const QList<QString>& cities()
{
    static const QList<QString> list{u"عمّان"_s,  u"إربد"_s,    u"الزرقاء"_s, u"دمشق"_s,  u"حلب"_s,
                                     u"بيروت"_s, u"القاهرة"_s, u"بغداد"_s,   u"الرياض"_s};
    return list;
}

const QList<QString>& streets()
{
    static const QList<QString> list{u"الجامعة"_s,   u"الملك فيصل"_s, u"الحرية"_s,
                                     u"الاستقلال"_s, u"المدينة"_s,    u"النصر"_s};
    return list;
}

} // namespace

ItemDescription item(DemoRandom& random)
{
    // Nine draws in ten make a drug.
    return random.percent(90) ? drug(random) : supply(random);
}

int companyCount()
{
    // 4 heads, 20 cores and 4 tails give 320 names.
    return int(companyHeads().size() * companyCores().size() * companyTails().size());
}

QString company(int index)
{
    const auto cores = companyCores().size();
    const auto heads = companyHeads().size();
    const auto tails = companyTails().size();
    // Reads `index` in mixed radix, the core fastest: core = index % 20, head = index / 20 % 4,
    // tail = index / 80 % 4. Index 87 gives core 7, head 0 and tail 1. From 320 on, index gives
    // the name of index - 320.
    return u"%1 %2 %3"_s.arg(companyHeads().at(index / cores % heads),
                             companyCores().at(index % cores),
                             companyTails().at(index / cores / heads % tails));
}

QString person(DemoRandom& random)
{
    // Three independent picks, so the same full name can come up twice.
    return u"%1 %2 %3"_s.arg(random.pick(firstNames()), random.pick(fatherNames()),
                             random.pick(familyNames()));
}

QString supplier(DemoRandom& random)
{
    static const QList<QString> heads{u"مستودع"_s, u"شركة"_s, u"مؤسسة"_s};
    static const QList<QString> tails{u"للأدوية"_s, u"للتجارة الدوائية"_s, u"للمستلزمات الطبية"_s};
    // Supplier names reuse the family names of people.
    return u"%1 %2 %3"_s.arg(random.pick(heads), random.pick(familyNames()), random.pick(tails));
}

QString address(DemoRandom& random)
{
    return u"%1 - شارع %2"_s.arg(random.pick(cities()), random.pick(streets()));
}

QString mobile(DemoRandom& random)
{
    // "07", a digit from 7 to 9, then seven digits padded with zeros, ten digits in all: draws of
    // 8 and 4521 give 0780004521.
    return u"07%1%2"_s.arg(random.between(7, 9))
        .arg(random.between(0, 9999999), 7, 10, QChar(u'0'));
}

QString articleNumber(int prefix, int serial)
{
    // Multiplying by a number prime to ten permutes the nine-digit serials.
    const qint64 body = (qint64(serial) * 7919 + 104729) % 1000000000;
    // Three digits of prefix and nine of body make twelve; the check digit makes thirteen.
    const QString digits = u"%1%2"_s.arg(prefix, 3, 10, QChar(u'0')).arg(body, 9, 10, QChar(u'0'));
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The digit that brings the weighted sum to a multiple of ten; the outer % 10 turns 10 into 0.
    // Prefix 0 and serial 0 give 000000104729, whose weighted sum is 1 + 4 + 21 + 2 + 27 = 55, so
    // the check digit is 5: 0000001047295.
    return digits + QString::number((10 - sum % 10) % 10);
}

} // namespace DemoNames
