#pragma once
// What the built-in knowledge base says of one application: one French sentence and its category.

#include <QString>

struct AppKnowledgeEntry {
    // In this order; the display word of each is what the first-generation applications page shows.
    enum class Category {
        appleSystem,
        browser,
        communication,
        productivity,
        dev,
        media,
        design,
        utility,
        gaming,
        adobe,
        microsoft,
        other,
    };

    QString summary;  // ends with a full stop
    Category category = Category::other;

    // The category's word; empty for other, which has none.
    static QString displayWord(Category category);

    friend bool operator==(const AppKnowledgeEntry&, const AppKnowledgeEntry&) = default;
};
