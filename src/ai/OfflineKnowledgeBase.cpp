/*
 * Supplies keyword-driven content for offline maps. A fixed table of keywords and title lists is
 * copied once into a shared instance: m_entries keeps the table order, and m_index maps each key
 * to its position in m_entries; after construction both are only read. bestKey scores every key's
 * words against a topic and returns the strongest key. titles looks up a list by exact key, so
 * callers lower-case a title before asking. buildGenericTree, expandTopic and suggestChildren turn
 * those lists, or the built-in fallback lists, into AITreeNode trees. Table titles that are keys
 * in their own right give a generic map its second level.
 */
#include "ai/OfflineKnowledgeBase.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// One keyword with up to eight titles; the unused places are null.
struct Row
{
    // Always lower case, and it may hold several space-separated words, such as "north america";
    // bestKey scores each word of a key separately.
    const char16_t *key;
    // Aggregate initialisation leaves the places after the last given title as null pointers,
    // which the constructor skips.
    std::array<const char16_t *, 8> titles;
};

// Keys and titles, each list in its fixed order. Titles that are keys themselves (in lower
// case) give generic maps their second level.
constexpr Row rows[] = {
    { u"marketing",
        { u"Digital Marketing", u"Brand Strategy", u"Content", u"Analytics", u"Social Media", u"SEO", u"Email",
            u"Budget" } },
    { u"business",
        { u"Strategy", u"Operations", u"Finance", u"Marketing", u"HR", u"Technology", u"Legal", u"Growth" } },
    { u"startup",
        { u"Idea Validation", u"Product", u"Team", u"Funding", u"Marketing", u"Sales", u"Legal", u"Growth" } },
    { u"product", { u"Research", u"Strategy", u"Design", u"Roadmap", u"Development", u"Launch", u"Metrics" } },
    { u"strategy",
        { u"Vision", u"Goals", u"Analysis", u"Initiatives", u"Resources", u"Timeline", u"Metrics", u"Review" } },
    { u"sales",
        { u"Prospecting", u"Pipeline", u"Pitch", u"Negotiation", u"Closing", u"CRM", u"Forecasting",
            u"Customer Success" } },
    { u"finance",
        { u"Revenue", u"Expenses", u"Budgeting", u"Forecasting", u"Cash Flow", u"Investments", u"Reporting" } },
    { u"software",
        { u"Architecture", u"Design", u"Development", u"Testing", u"Deployment", u"Security", u"Documentation",
            u"Maintenance" } },
    { u"app", { u"Idea", u"UX", u"Design", u"Development", u"Testing", u"Launch", u"Monetization" } },
    { u"web", { u"Frontend", u"Backend", u"Design", u"SEO", u"Hosting", u"Security", u"Performance" } },
    { u"mobile", { u"iOS", u"Android", u"UX", u"Performance", u"Testing", u"App Store", u"Analytics" } },
    { u"ai",
        { u"Machine Learning", u"Deep Learning", u"NLP", u"Computer Vision", u"Data", u"Training", u"Deployment",
            u"Ethics" } },
    { u"data",
        { u"Collection", u"Storage", u"Processing", u"Analysis", u"Visualization", u"Machine Learning",
            u"Governance" } },
    { u"security",
        { u"Threat Modeling", u"Authentication", u"Access Control", u"Encryption", u"Network Security", u"Monitoring",
            u"Incident Response", u"Compliance" } },
    { u"cloud",
        { u"Compute", u"Storage", u"Networking", u"Security", u"Cost Management", u"DevOps", u"Scalability",
            u"Migration" } },
    { u"devops",
        { u"CI/CD", u"Infrastructure as Code", u"Containers", u"Monitoring", u"Deployment", u"Testing",
            u"Incident Response" } },
    { u"api",
        { u"Design", u"Authentication", u"Endpoints", u"Versioning", u"Documentation", u"Rate Limiting", u"Testing" } },
    { u"project", { u"Goals", u"Scope", u"Planning", u"Team", u"Budget", u"Timeline", u"Risks", u"Delivery" } },
    { u"agile", { u"Backlog", u"Sprints", u"Stand-ups", u"Retrospectives", u"User Stories", u"Team", u"Metrics" } },
    { u"planning", { u"Goals", u"Research", u"Budget", u"Timeline", u"Resources", u"Risks", u"Review" } },
    { u"team", { u"Roles", u"Hiring", u"Communication", u"Culture", u"Onboarding", u"Goals", u"Feedback" } },
    { u"design",
        { u"Research", u"Ideation", u"Sketching", u"Prototyping", u"Visual Design", u"Testing", u"Iteration" } },
    { u"ux",
        { u"User Research", u"Personas", u"User Journeys", u"Wireframes", u"Prototyping", u"Usability Testing",
            u"Accessibility" } },
    { u"brand", { u"Mission", u"Values", u"Identity", u"Voice", u"Positioning", u"Audience", u"Marketing" } },
    { u"learning", { u"Goals", u"Resources", u"Study", u"Practice", u"Notes", u"Review", u"Projects" } },
    { u"course", { u"Syllabus", u"Lectures", u"Readings", u"Assignments", u"Projects", u"Exams", u"Study" } },
    { u"research",
        { u"Question", u"Literature Review", u"Hypothesis", u"Methods", u"Data", u"Analysis", u"Findings",
            u"Writing" } },
    { u"study", { u"Schedule", u"Notes", u"Reading", u"Practice Problems", u"Review", u"Exams" } },
    { u"book", { u"Premise", u"Characters", u"Plot", u"Setting", u"Themes", u"Chapters", u"Writing" } },
    { u"essay", { u"Thesis", u"Research", u"Outline", u"Arguments", u"Evidence", u"Conclusion" } },
    { u"goals", { u"Health", u"Careers", u"Learning", u"Finance", u"Relationships", u"Habits", u"Milestones" } },
    { u"health",
        { u"Nutrition", u"Fitness", u"Sleep", u"Mindfulness", u"Mental Health", u"Checkups", u"Habits", u"Medicine" } },
    { u"travel",
        { u"Destinations", u"Budget", u"Itinerary", u"Transport", u"Accommodation", u"Packing", u"Activities",
            u"Documents" } },
    { u"event", { u"Goals", u"Budget", u"Venue", u"Guests", u"Schedule", u"Catering", u"Promotion", u"Logistics" } },
    { u"wedding",
        { u"Budget", u"Venue", u"Guest List", u"Catering", u"Attire", u"Photography", u"Music", u"Honeymoon" } },
    { u"recipe", { u"Ingredients", u"Equipment", u"Preparation", u"Cooking", u"Plating", u"Variations" } },
    { u"fitness", { u"Goals", u"Strength", u"Cardio", u"Flexibility", u"Nutrition", u"Recovery", u"Tracking" } },
    { u"budget", { u"Income", u"Fixed Costs", u"Variable Costs", u"Savings", u"Debt", u"Investing", u"Review" } },
    { u"move", { u"Timeline", u"Budget", u"Packing", u"Movers", u"Utilities", u"Address Changes" } },
    { u"story", { u"Premise", u"Characters", u"Setting", u"Conflict", u"Plot", u"Themes", u"Ending" } },
    { u"film",
        { u"Story", u"Script", u"Casting", u"Production", u"Cinematography", u"Sound Design", u"Editing",
            u"Distribution" } },
    { u"music", { u"Composition", u"Instruments", u"Theory", u"Recording", u"Production", u"Performance", u"Genres" } },
    { u"podcast", { u"Concept", u"Format", u"Guests", u"Equipment", u"Recording", u"Editing", u"Distribution" } },
    { u"presentation", { u"Audience", u"Key Message", u"Structure", u"Story", u"Slides", u"Delivery", u"Q&A" } },
    { u"writing", { u"Ideas", u"Research", u"Outline", u"Drafting", u"Editing", u"Feedback", u"Publishing" } },
    { u"photography", { u"Equipment", u"Composition", u"Lighting", u"Exposure", u"Genres", u"Editing", u"Portfolio" } },
    { u"game", { u"Concept", u"Mechanics", u"Story", u"Art", u"Sound", u"Level Design", u"Playtesting" } },
    { u"capitals", { u"Europe", u"Asia", u"North America", u"South America", u"Africa", u"Oceania", u"Middle East" } },
    { u"countries", { u"Europe", u"Asia", u"Africa", u"North America", u"South America", u"Oceania", u"Middle East" } },
    { u"geography", { u"Continents", u"Countries", u"Capitals", u"Landforms", u"Climate", u"Oceans", u"Population" } },
    { u"europe",
        { u"France — Paris", u"Germany — Berlin", u"Italy — Rome", u"Spain — Madrid", u"UK — London",
            u"Poland — Warsaw", u"Netherlands — Amsterdam" } },
    { u"asia",
        { u"Japan — Tokyo", u"China — Beijing", u"India — New Delhi", u"South Korea — Seoul", u"Indonesia — Jakarta",
            u"Thailand — Bangkok", u"Vietnam — Hanoi" } },
    { u"north america", { u"USA — Washington DC", u"Canada — Ottawa", u"Mexico — Mexico City", u"Cuba — Havana" } },
    { u"south america",
        { u"Brazil — Brasília", u"Argentina — Buenos Aires", u"Chile — Santiago", u"Colombia — Bogotá",
            u"Peru — Lima" } },
    { u"africa",
        { u"Egypt — Cairo", u"Nigeria — Abuja", u"Kenya — Nairobi", u"South Africa — Pretoria",
            u"Ethiopia — Addis Ababa", u"Morocco — Rabat", u"Ghana — Accra" } },
    { u"oceania",
        { u"Australia — Canberra", u"New Zealand — Wellington", u"Fiji — Suva", u"Papua New Guinea — Port Moresby" } },
    { u"middle east",
        { u"Saudi Arabia — Riyadh", u"UAE — Abu Dhabi", u"Turkey — Ankara", u"Iran — Tehran", u"Jordan — Amman",
            u"Qatar — Doha" } },
    { u"science",
        { u"Scientific Method", u"Physics", u"Chemistry", u"Biology", u"Astronomy", u"Mathematics", u"Environment",
            u"Experiments" } },
    { u"physics",
        { u"Mechanics", u"Thermodynamics", u"Electromagnetism", u"Optics", u"Quantum Mechanics", u"Relativity",
            u"Nuclear Physics" } },
    { u"chemistry",
        { u"Atoms", u"Periodic Table", u"Chemical Bonds", u"Reactions", u"Organic Chemistry", u"Acids and Bases",
            u"Lab Safety" } },
    { u"biology", { u"Cells", u"Genetics", u"Evolution", u"Ecology", u"Anatomy", u"Microbiology", u"Plants" } },
    { u"mathematics",
        { u"Arithmetic", u"Algebra", u"Geometry", u"Calculus", u"Statistics", u"Number Theory", u"Logic" } },
    { u"history",
        { u"Ancient World", u"Middle Ages", u"Renaissance", u"Industrial Revolution", u"Modern Era", u"Wars",
            u"Empires", u"Revolutions" } },
    { u"philosophy",
        { u"Ethics", u"Logic", u"Metaphysics", u"Epistemology", u"Political Philosophy", u"Aesthetics",
            u"Philosophers" } },
    { u"psychology",
        { u"Cognition", u"Emotion", u"Behavior", u"Development", u"Personality", u"Social Psychology",
            u"Mental Health" } },
    { u"languages",
        { u"Vocabulary", u"Grammar", u"Pronunciation", u"Listening", u"Speaking", u"Reading", u"Writing" } },
    { u"astronomy", { u"Solar System", u"Stars", u"Galaxies", u"Telescopes", u"Cosmology", u"Exoplanets", u"Space" } },
    { u"environment",
        { u"Climate Change", u"Biodiversity", u"Pollution", u"Energy", u"Conservation", u"Ocean", u"Sustainability" } },
    { u"food", { u"Cuisines", u"Cooking", u"Baking", u"Nutrition", u"Ingredients", u"Food Safety", u"Dining Out" } },
    { u"cuisines", { u"Italian", u"Japanese", u"Mexican", u"Indian", u"French", u"Chinese", u"Thai" } },
    { u"italian", { u"Pasta", u"Pizza", u"Risotto", u"Antipasti", u"Cheeses", u"Desserts", u"Regional Dishes" } },
    { u"japanese", { u"Sushi", u"Ramen", u"Tempura", u"Rice Dishes", u"Izakaya Plates", u"Tea" } },
    { u"mexican", { u"Tacos", u"Salsas", u"Mole", u"Tamales", u"Chiles", u"Street Food", u"Desserts" } },
    { u"indian",
        { u"Curries", u"Spices", u"Breads", u"Rice Dishes", u"Lentils", u"Street Food", u"Regional Cuisines" } },
    { u"cooking",
        { u"Techniques", u"Knife Skills", u"Ingredients", u"Equipment", u"Seasoning", u"Meal Planning",
            u"Food Safety" } },
    { u"nutrition", { u"Macronutrients", u"Vitamins", u"Minerals", u"Hydration", u"Fiber", u"Diets" } },
    { u"baking", { u"Bread", u"Cakes", u"Pastry", u"Cookies", u"Ingredients", u"Techniques", u"Equipment" } },
    { u"coffee", { u"Espresso", u"Pour Over", u"French Press", u"Cold Brew", u"Roasting", u"Origins", u"Latte Art" } },
    { u"wine", { u"Grapes", u"Regions", u"Winemaking", u"Tasting", u"Food Pairing", u"Serving" } },
    { u"careers",
        { u"Skills", u"Education", u"Networking", u"Job Search", u"Interviews", u"Growth", u"Work-Life Balance" } },
    { u"occupation", { u"Engineering", u"Medicine", u"Law", u"Teaching", u"Journalism", u"Architecture", u"Finance" } },
    { u"engineering", { u"Mechanical", u"Electrical", u"Civil", u"Software", u"Chemical", u"Materials", u"Design" } },
    { u"medicine",
        { u"Anatomy", u"Diagnosis", u"Treatment", u"Pharmacology", u"Surgery", u"Prevention", u"Research" } },
    { u"law",
        { u"Constitutional Law", u"Criminal Law", u"Civil Law", u"Contracts", u"Property", u"Courts",
            u"Legal Research" } },
    { u"education", { u"Curriculum", u"Teaching", u"Learning", u"Assessment", u"Technology", u"Students", u"Policy" } },
    { u"teaching",
        { u"Lesson Planning", u"Classroom Management", u"Instruction", u"Assessment", u"Feedback", u"Differentiation",
            u"Reflection" } },
    { u"journalism",
        { u"Reporting", u"Sources", u"Interviews", u"Fact-Checking", u"Writing", u"Ethics", u"Publishing" } },
    { u"architecture building",
        { u"Residential", u"Commercial", u"Landscape", u"Interior", u"Sustainable", u"Urban Planning" } },
    { u"sports",
        { u"Football", u"Basketball", u"Running", u"Tennis", u"Swimming", u"Cycling", u"Training", u"Nutrition" } },
    { u"football", { u"Rules", u"Positions", u"Tactics", u"Training", u"Clubs", u"Tournaments" } },
    { u"basketball", { u"Rules", u"Positions", u"Offense", u"Defense", u"Drills", u"Leagues" } },
    { u"yoga", { u"Styles", u"Poses", u"Breathing", u"Meditation", u"Sequences", u"Benefits" } },
    { u"gardening", { u"Soil", u"Plants", u"Planting", u"Watering", u"Composting", u"Pests", u"Seasons" } },
    { u"chess", { u"Rules", u"Openings", u"Middlegame", u"Endgame", u"Tactics", u"Strategy" } },
    { u"painting",
        { u"Media", u"Color Theory", u"Composition", u"Brushwork", u"Styles", u"Famous Painters", u"Practice" } },
    { u"running",
        { u"Training Plan", u"Technique", u"Gear", u"Nutrition", u"Injury Prevention", u"Races", u"Recovery" } },
    { u"animals",
        { u"Mammals", u"Birds", u"Reptiles", u"Amphibians", u"Fish", u"Insects", u"Habitats", u"Conservation" } },
    { u"dogs", { u"Breeds", u"Training", u"Health", u"Nutrition", u"Grooming", u"Exercise", u"Behavior" } },
    { u"cats", { u"Breeds", u"Health", u"Nutrition", u"Grooming", u"Behavior", u"Play" } },
    { u"ocean", { u"Marine Life", u"Coral Reefs", u"Currents", u"Deep Sea", u"Tides", u"Pollution", u"Conservation" } },
    { u"space",
        { u"Solar System", u"Stars", u"Galaxies", u"Space Exploration", u"Astronauts", u"Satellites",
            u"Black Holes" } },
    { u"plants", { u"Photosynthesis", u"Roots", u"Leaves", u"Flowers", u"Seeds" } },
    { u"parenting", { u"Newborns", u"Sleep", u"Nutrition", u"Discipline", u"Education", u"Play", u"Self-Care" } },
    { u"relationships",
        { u"Communication", u"Trust", u"Boundaries", u"Quality Time", u"Conflict Resolution", u"Family",
            u"Friendship" } },
    { u"mindfulness", { u"Meditation", u"Breathing", u"Body Scan", u"Gratitude", u"Daily Practice", u"Benefits" } },
    { u"fashion",
        { u"Trends", u"Fabrics", u"Design", u"Wardrobe Basics", u"Accessories", u"Brands", u"Sustainability" } },
    { u"interior design",
        { u"Living Room", u"Bedroom", u"Kitchen", u"Bathroom", u"Color Palette", u"Furniture", u"Lighting" } },
    { u"car", { u"Buying", u"Financing", u"Insurance", u"Maintenance", u"Safety", u"Resale" } },
    { u"motorcycle", { u"Types", u"Gear", u"Licensing", u"Riding Skills", u"Maintenance", u"Safety" } },
    { u"camping", { u"Gear", u"Campsites", u"Shelter", u"Cooking", u"Navigation", u"Safety", u"Leave No Trace" } },
    { u"investing",
        { u"Goals", u"Stocks", u"Bonds", u"Index Funds", u"Real Estate", u"Diversification", u"Risk", u"Taxes" } },
    { u"entrepreneurship",
        { u"Idea", u"Validation", u"Business Model", u"Funding", u"Startup", u"Marketing", u"Growth" } },
    { u"seo", { u"Keywords", u"On-Page", u"Technical SEO", u"Content", u"Backlinks", u"Local SEO", u"Analytics" } },
    { u"social media",
        { u"Platforms", u"Content Calendar", u"Engagement", u"Paid Ads", u"Analytics", u"Influencers" } },
    { u"architecture", { u"Patterns", u"Microservices", u"Monolith", u"Event-Driven", u"Serverless", u"Data Flow" } },
    { u"testing",
        { u"Unit Tests", u"Integration Tests", u"End-to-End Tests", u"Performance Tests", u"Test Data", u"Automation",
            u"Coverage" } },
    { u"deployment", { u"Environments", u"CI/CD", u"Release Strategy", u"Rollback", u"Monitoring", u"Configuration" } },
    { u"authentication", { u"Passwords", u"Multi-Factor", u"OAuth", u"Sessions", u"Tokens", u"Single Sign-On" } },
};

// Takes the first min(count, size) titles in list order. A count of 3 against a seven-title list
// gives three leaves, and a count larger than the list gives the whole list.
QList<AITreeNode> leaves(const QStringList &titles, qsizetype count)
{
    QList<AITreeNode> out;
    const qsizetype n = std::min(count, titles.size());
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append(AITreeNode::leaf(titles.at(i)));
    return out;
}

// The words of a text: runs of letters, marks and digits.
QStringList wordsOf(const QString &text)
{
    // Any character that is not a letter, digit or mark ends a word. So "ci/cd plan" gives "ci",
    // "cd" and "plan", and "e-mail" gives "e" and "mail". Consecutive separators produce no empty
    // words.
    QStringList words;
    QString current;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c.isMark()) {
            current.append(c);
        } else if (!current.isEmpty()) {
            words.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        words.append(current);
    return words;
}

} // namespace

OfflineKnowledgeBase::OfflineKnowledgeBase()
{
    // Reserved to the number of table rows, which is also the final entry count.
    m_entries.reserve(qsizetype(std::size(rows)));
    for (const Row &row : rows) {
        // Titles are converted from UTF-16 literals in table order, so the order of each list, and
        // of everything built from it, follows the table.
        Entry entry { QString::fromUtf16(row.key), {} };
        for (const char16_t *title : row.titles)
            if (title)
                entry.titles.append(QString::fromUtf16(title));
        // The index is recorded before the append, so it equals the entry's position in m_entries.
        // If a key appeared twice, the later insert would point the lookup at the later row, while
        // bestKey would still iterate over both.
        m_index.insert(entry.key, m_entries.size());
        m_entries.append(std::move(entry));
    }
}

const OfflineKnowledgeBase &OfflineKnowledgeBase::shared()
{
    static const OfflineKnowledgeBase base; // built once, thread-safely, on first use
    return base;
}

const QStringList *OfflineKnowledgeBase::titles(const QString &key) const
{
    const auto it = m_index.constFind(key);
    // Returns a pointer into m_entries, or null for a string that is not exactly a key. Matching
    // is case-sensitive, and every key is lower case. The pointer stays valid as long as the
    // object lives, and the shared instance lives until the program ends.
    return it == m_index.cend() ? nullptr : &m_entries.at(*it).titles;
}

std::optional<QString> OfflineKnowledgeBase::bestKey(const QString &topic) const
{
    const QString lower = topic.toLower();
    // The lower-cased topic is used twice: substring hits are searched in the whole text, and
    // whole-word hits are checked against this word list.
    const QStringList topicWords = wordsOf(lower);
    // The defaulted <=> compares members in declaration order. More substring hits win first; on a
    // tie, more whole-word hits; then fewer unmatched key words; then the earliest first match.
    // Storing the last two as negatives lets a single larger-is-better comparison handle all four.
    struct Score
    {
        int substrings = 0;
        int wholeWords = 0;
        int unmatched = 0; // negated count of the key's words not in the topic: fewer is better
        qsizetype firstAt = 0; // negated position of the earliest match: earlier is better

        auto operator<=>(const Score &) const = default;
    };
    Score best;
    const Entry *bestEntry = nullptr;
    for (const Entry &entry : m_entries) {
        Score score;
        // Starts below every reachable value, because a match position is at most size minus one,
        // so any real hit raises it.
        score.firstAt = -lower.size();
        for (const QString &word : entry.key.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // This is a substring search, so a short key can hit inside a longer word; wholeWords
            // is what tells such hits apart from real words.
            const qsizetype at = lower.indexOf(word);
            if (at < 0) {
                --score.unmatched;
                continue;
            }
            ++score.substrings;
            if (topicWords.contains(word))
                ++score.wholeWords;
            // Keeping the largest negated position keeps the smallest position, meaning the
            // earliest hit among the key's words.
            score.firstAt = std::max(score.firstAt, -at);
        }
        // Requires strictly greater, so on a full tie the entry earlier in the table stays. For
        // "mobile app design", the keys "mobile", "app" and "design" each score one substring and
        // one whole word; "mobile" wins because it sits at position 0, against 4 for "app" and 8
        // for "design". For "north america capitals", the key "north america" scores two hits and
        // beats "capitals" with one.
        if (score.substrings > 0 && (!bestEntry || score > best)) {
            best = score;
            bestEntry = &entry;
        }
    }
    // No word of any key occurs anywhere in the topic; buildGenericTree then falls back to the
    // fixed template.
    if (!bestEntry)
        return std::nullopt;
    return bestEntry->key;
}

const QList<OfflineKnowledgeBase::TemplateRow> &OfflineKnowledgeBase::fallbackTemplate()
{
    // Eight rows, each a branch title with its leaf titles. Unlike keyword lists, the template
    // leaves are used in full whenever depth is at least 2.
    static const QList<TemplateRow> rows {
        { QStringLiteral("Overview"),
            { QStringLiteral("Definition"), QStringLiteral("Background"), QStringLiteral("Key Concepts") } },
        { QStringLiteral("Components"),
            { QStringLiteral("Element 1"), QStringLiteral("Element 2"), QStringLiteral("Element 3") } },
        { QStringLiteral("Process"), { QStringLiteral("Step 1"), QStringLiteral("Step 2"), QStringLiteral("Step 3") } },
        { QStringLiteral("Benefits"), { QStringLiteral("Advantage 1"), QStringLiteral("Advantage 2") } },
        { QStringLiteral("Challenges"), { QStringLiteral("Challenge 1"), QStringLiteral("Challenge 2") } },
        { QStringLiteral("Resources"),
            { QStringLiteral("Books"), QStringLiteral("Tools"), QStringLiteral("Communities") } },
        { QStringLiteral("Examples"), { QStringLiteral("Case Study 1"), QStringLiteral("Case Study 2") } },
        { QStringLiteral("Next Steps"), { QStringLiteral("Action 1"), QStringLiteral("Action 2") } },
    };
    return rows;
}

const QStringList &OfflineKnowledgeBase::expandFallback()
{
    static const QStringList titles { QStringLiteral("Overview"), QStringLiteral("Key Concepts"),
        QStringLiteral("Methods"), QStringLiteral("Examples") };
    return titles;
}

const QStringList &OfflineKnowledgeBase::suggestionFallback()
{
    static const QStringList titles { QStringLiteral("Details"), QStringLiteral("Examples"),
        QStringLiteral("Challenges"), QStringLiteral("Tools"), QStringLiteral("Resources"), QStringLiteral("Timeline"),
        QStringLiteral("Metrics") };
    return titles;
}

AITreeNode OfflineKnowledgeBase::buildGenericTree(const QString &topic, qint64 count, qint64 depth) const
{
    // A negative count is treated as zero, which yields a root with no branches. Counts above the
    // chosen list's length are capped by the min calls below.
    const qsizetype wanted = qsizetype(std::max<qint64>(count, 0));
    QList<AITreeNode> branches;
    if (const std::optional<QString> key = bestKey(topic)) {
        // The dereference relies on bestKey returning only keys copied from m_entries, each of
        // which has an index entry.
        const QStringList &list = *titles(*key);
        const qsizetype n = std::min(wanted, list.size());
        for (qsizetype i = 0; i < n; ++i) {
            const QString &title = list.at(i);
            // A branch gets a second level only when depth is at least 2 and its title,
            // lower-cased, is itself a key; it then takes at most three of that key's titles. For
            // "Business" at depth 2, "Marketing" gets Digital Marketing, Brand Strategy and
            // Content, and "Strategy" gets Vision, Goals and Analysis. "Operations" has no row, so
            // it stays a leaf, and depths above 2 add nothing more.
            const QStringList *sub = depth >= 2 ? titles(title.toLower()) : nullptr;
            branches.append(sub ? AITreeNode::withChildren(title, leaves(*sub, 3)) : AITreeNode::leaf(title));
        }
    } else {
        // Used when no key word occurs in the topic; the count can take at most the template's
        // eight rows.
        const QList<TemplateRow> &rows = fallbackTemplate();
        const qsizetype n = std::min(wanted, rows.size());
        for (qsizetype i = 0; i < n; ++i) {
            const TemplateRow &row = rows.at(i);
            branches.append(depth >= 2 ? AITreeNode::withChildren(row.title, leaves(row.leaves, row.leaves.size()))
                                       : AITreeNode::leaf(row.title));
        }
    }
    // The root keeps the topic exactly as passed, without lower-casing; only matching and
    // sub-level lookups use lower case.
    return AITreeNode::withChildren(topic, std::move(branches));
}

AITreeNode OfflineKnowledgeBase::expandTopic(const QString &title) const
{
    // The title is lower-cased only for the lookup. A known key gives all of its titles, so
    // "Chess" gets six leaves; anything else gets the four fallback leaves. The root keeps the
    // title as given.
    const QStringList *list = titles(title.toLower());
    const QStringList &chosen = list ? *list : expandFallback();
    return AITreeNode::withChildren(title, leaves(chosen, chosen.size()));
}

AITreeNode OfflineKnowledgeBase::suggestChildren(const QString &title, const QStringList &siblings) const
{
    // Siblings are compared in lower case, so "Health" and "health" count as the same title.
    QSet<QString> taken;
    for (const QString &s : siblings)
        taken.insert(s.toLower());
    const QStringList *list = titles(title.toLower());
    const QStringList &candidates = list ? *list : suggestionFallback();
    QList<AITreeNode> children;
    for (const QString &candidate : candidates) {
        // Stops at five children. Candidates already present among the siblings are skipped, and
        // the remaining candidates keep list order. For "Cats" with the sibling "health", the
        // result is Breeds, Nutrition, Grooming, Behavior and Play. If every candidate is taken,
        // the node has no children.
        if (children.size() == 5)
            break;
        if (!taken.contains(candidate.toLower()))
            children.append(AITreeNode::leaf(candidate));
    }
    return AITreeNode::withChildren(title, std::move(children));
}
