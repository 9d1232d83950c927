/*
 * Holds the interface texts as English and Hebrew pairs, with the English text itself as the key.
 * The constant array is the single source: one path copies it into a hash, built on first use, for
 * looking up single texts, and the other copies it into a list in written order. A lookup for
 * Hebrew goes through the hash and falls back to the English text when no pair exists; for other
 * languages the hash is not touched at all.
 */
#include "l10n/text_table.h"

#include <iterator>
#include <QHash>

namespace {

// One row of the table. Both pointers refer to string literals, which live as long as the program,
// so nothing here owns or frees memory.
struct TextPair {
    // The lookup key, compared character by character. Case, spaces, the ellipsis character and
    // the kind of dash all count: "Hidden" and "hidden" are two keys, and "Filter..." with three
    // dots would not find "Filter…".
    const char16_t* english;
    // Stored in reading order, as Unicode text is; the right-to-left layout happens when it is
    // drawn. A leading space in a piece such as " channels" therefore also comes first in the
    // Hebrew string.
    const char16_t* hebrew;
};

// A new text needs only a new row, because the hash, the list and their reserved sizes are all
// taken from this array. Changing an English text here changes its key, so the place that asks for
// it must change in the same step, or it gets English in a Hebrew interface. Long texts are split
// into adjacent literals, which the language joins without adding anything: the space at the end
// of a part has to stay. Markers such as %1 and %2 must appear in both columns, or a value filled
// in for one language would be lost in the other.
constexpr TextPair pairs[] = {
    // Whole texts.
    {u"Finished", u"הסתיים"},
    {u"No signal", u"אין אות"},
    {u"Reconnecting", u"מתחבר מחדש"},
    {u"Buffering", u"אוגר נתונים"},
    {u"Playing", u"מנגן"},
    {u"Connecting", u"מתחבר"},
    {u"Standby", u"המתנה"},
    {u"Menu", u"תפריט"},
    {u"Settings", u"הגדרות"},
    {u"Manage sources", u"ניהול מקורות"},
    {u"Open video file…", u"פתח קובץ וידאו…"},
    {u"Contact us", u"צור קשר"},
    {u"About", u"אודות"},
    {u"Hidden", u"מוסתר"},
    {u"Refresh", u"רענן"},
    {u"Edit source", u"ערוך מקור"},
    {u"Show", u"הצג"},
    {u"Hide", u"הסתר"},
    {u"Delete source", u"מחק מקור"},
    {u"Subtitles loaded", u"הכתוביות נטענו"},
    {u"Back", u"חזרה"},
    {u"Program guide", u"מדריך שידורים"},
    {u"Only channels with a guide", u"רק ערוצים עם מדריך"},
    {u"No guide data for these channels. Add a program guide (XMLTV) address in Manage sources, or link "
     u"channels to the guide from their right-click menu.",
     u"אין נתוני מדריך לערוצים האלה. הוסף כתובת של מדריך שידורים (XMLTV) בניהול מקורות, או קשר ערוצים למדריך "
     u"מתפריט הלחיצה הימנית שלהם."},
    {u"Close", u"סגור"},
    {u"Watch", u"צפה"},
    {u"Organize sources", u"סידור מקורות"},
    {u"Organize groups", u"סידור קבוצות"},
    {u"Uncheck to hide · drag to reorder. Hidden items are kept and keep refreshing.",
     u"בטל סימון כדי להסתיר · גרור כדי לשנות את הסדר. פריטים מוסתרים נשמרים וממשיכים להתרענן."},
    {u"Filter…", u"סינון…"},
    {u"Show all", u"הצג הכול"},
    {u"Hide all", u"הסתר הכול"},
    {u"Cancel", u"ביטול"},
    {u"Save", u"שמור"},
    {u"no match found", u"לא נמצאה התאמה"},
    {u"Automatic", u"אוטומטי"},
    {u"No guide", u"ללא מדריך"},
    {u"Search guide channels…", u"חיפוש ערוצי מדריך…"},
    {u"Drop a video to play it, or a folder to add it",
     u"שחרר כאן סרטון כדי לנגן אותו, או תיקייה כדי להוסיף אותה"},
    {u"Start over", u"התחל מההתחלה"},
    {u"All sources", u"כל המקורות"},
    {u"Sources", u"מקורות"},
    {u"Search sources…", u"חיפוש מקורות…"},
    {u"No matches", u"אין התאמות"},
    {u"Show channels that didn't play", u"הצג ערוצים שלא התנגנו"},
    {u"Hide channels that didn't play", u"הסתר ערוצים שלא התנגנו"},
    {u"Channels", u"ערוצים"},
    {u"Search channels…", u"חיפוש ערוצים…"},
    {u"No channels to show", u"אין ערוצים להצגה"},
    {u"Remove from favorites", u"הסר מהמועדפים"},
    {u"Add to favorites", u"הוסף למועדפים"},
    {u"LIVE", u"שידור חי"},
    {u"Drag to reorder", u"גרור כדי לשנות את הסדר"},
    {u"Hide channel", u"הסתר ערוץ"},
    {u"Show channel", u"הצג ערוץ"},
    {u"Clear \"didn't play\" mark", u"נקה את הסימון \"לא התנגן\""},
    {u"Rename…", u"שנה שם…"},
    {u"Guide channel…", u"ערוץ במדריך…"},
    {u"Rename channel", u"שינוי שם הערוץ"},
    {u"Channel name", u"שם הערוץ"},
    {u"Restore original name", u"שחזר את השם המקורי"},
    {u"hidden – still listed because \"Show hidden items\" is on",
     u"מוסתר – עדיין מופיע כי \"הצג פריטים מוסתרים\" מופעל"},
    {u"hidden", u"מוסתר"},
    {u"Turn off", u"כבה"},
    {u"Undo", u"בטל"},
    {u"Back to Corvina", u"חזרה ל-Corvina"},
    {u"Close and stop", u"סגור ועצור"},
    {u"Previous channel", u"הערוץ הקודם"},
    {u"Next channel", u"הערוץ הבא"},
    {u"Mini player", u"נגן מוקטן"},
    {u"Fullscreen", u"מסך מלא"},
    {u"Back 10 seconds", u"10 שניות אחורה"},
    {u"Pause", u"השהה"},
    {u"Resume", u"המשך"},
    {u"Forward 10 seconds", u"10 שניות קדימה"},
    {u"Back to live", u"חזרה לשידור החי"},
    {u"Play again", u"נגן שוב"},
    {u"Forward 30 seconds", u"30 שניות קדימה"},
    {u"Import a list of sources", u"ייבוא רשימת מקורות"},
    {u"Stop", u"עצור"},
    {u"Paste playlist URLs: one per line, \"Name\": \"URL\" pairs, or JSON",
     u"הדבק כתובות של רשימות השמעה: אחת בכל שורה, זוגות \"שם\": \"כתובת\", או JSON"},
    {u"Load from file…", u"טען מקובץ…"},
    {u"Program guide (EPG)", u"מדריך שידורים (EPG)"},
    {u"Refresh guide", u"רענן מדריך"},
    {u"Address of an XMLTV file (xml or xml.gz). Guides announced by playlists are added automatically.",
     u"כתובת של קובץ XMLTV (xml או xml.gz). מדריכים שרשימות ההשמעה מציינות נוספים אוטומטית."},
    {u"Add guide", u"הוסף מדריך"},
    {u"from playlist", u"מהרשימה"},
    {u"Delete", u"מחק"},
    {u"Add source", u"הוסף מקור"},
    {u"URL", u"כתובת URL"},
    {u"Local file", u"קובץ מקומי"},
    {u"Folder", u"תיקייה"},
    {u"M3U playlist URL", u"כתובת רשימת השמעה M3U"},
    {u"Choose folder…", u"בחר תיקייה…"},
    {u"Choose file…", u"בחר קובץ…"},
    {u"No folder chosen", u"לא נבחרה תיקייה"},
    {u"No file chosen", u"לא נבחר קובץ"},
    {u"Source name", u"שם המקור"},
    {u"optional", u"לא חובה"},
    {u"Advanced", u"מתקדם"},
    {u"Loading playlist…", u"טוען רשימת השמעה…"},
    {u"IPTV player for your own playlists", u"נגן IPTV לרשימות ההשמעה שלך"},
    {u"Version", u"גרסה"},
    {u"Built", u"תאריך בנייה"},
    {u"Playback engine", u"מנוע ניגון"},
    {u"System", u"מערכת"},
    {u"Data folder", u"תיקיית נתונים"},
    {u"Open", u"פתח"},
    {u"Website", u"אתר אינטרנט"},
    {u"Check now", u"בדוק עכשיו"},
    {u"Download", u"הורד"},
    {u"Updates", u"עדכונים"},
    {u"Corvina is a player only. It does not provide channels or content: users add their own sources and "
     u"are responsible for them.",
     u"Corvina הוא נגן בלבד. הוא אינו מספק ערוצים או תוכן: המשתמשים מוסיפים מקורות משלהם ואחראים להם."},
    {u"Open-source licenses", u"רישיונות קוד פתוח"},
    {u"Copy system info", u"העתק פרטי מערכת"},
    {u"Up to date", u"מעודכן"},
    {u"Checking…", u"בודק…"},
    {u"Couldn't check", u"לא ניתן היה לבדוק"},
    {u"Copied", u"הועתק"},
    {u"A new version is available", u"גרסה חדשה זמינה"},
    {u"Later", u"מאוחר יותר"},
    {u"What's new", u"מה חדש"},
    {u"Questions, problems or ideas? We would love to hear from you:",
     u"שאלות, בעיות או רעיונות? נשמח לשמוע ממך:"},
    {u"Copy address", u"העתק כתובת"},
    {u"\"Write to us\" opens your email app, with the version and system details already in the message.",
     u"\"כתוב לנו\" פותח את אפליקציית הדוא״ל שלך, עם פרטי הגרסה והמערכת כבר בתוך ההודעה."},
    {u"Contact form", u"טופס יצירת קשר"},
    {u"Write to us", u"כתוב לנו"},
    {u"No email app opened. Copy the address and write from your mailbox.",
     u"לא נפתחה אפליקציית דוא״ל. העתק את הכתובת וכתוב מתיבת הדואר שלך."},
    {u"Now", u"עכשיו"},
    {u"Next", u"אחר כך"},
    {u"Live TV", u"שידורים חיים"},
    {u"Favorites", u"מועדפים"},
    {u"Recently watched", u"נצפו לאחרונה"},
    {u"All channels", u"כל הערוצים"},
    {u"Categories", u"קטגוריות"},
    {u"Show hidden items", u"הצג פריטים מוסתרים"},
    {u"Organize", u"סידור"},
    {u"Move to top", u"העבר לראש הרשימה"},
    {u"Now playing", u"מתנגן עכשיו"},
    {u"Authorization problem – check your subscription", u"בעיית הרשאה – בדוק את המנוי שלך"},
    {u"This channel can't be played", u"לא ניתן לנגן את הערוץ הזה"},
    {u"Connection refused by the server", u"השרת דחה את החיבור"},
    {u"Server not found", u"השרת לא נמצא"},
    {u"The server says the channel doesn't exist (404)", u"לפי השרת הערוץ לא קיים (404)"},
    {u"Access denied by the server (403)", u"השרת חסם את הגישה (403)"},
    {u"The server asks for a login (401)", u"השרת דורש התחברות (401)"},
    {u"The server didn't answer in time", u"השרת לא ענה בזמן"},
    {u"This address doesn't lead to a video stream", u"הכתובת הזאת לא מובילה לשידור וידאו"},
    {u"Retry", u"נסה שוב"},
    {u"Select a channel to start watching", u"בחר ערוץ כדי להתחיל לצפות"},
    {u"Unmute", u"בטל השתקה"},
    {u"Mute", u"השתק"},
    {u"Audio", u"שמע"},
    {u"Aspect ratio", u"יחס תצוגה"},
    {u"Exit fullscreen", u"יציאה ממסך מלא"},
    {u"Fit", u"התאמה"},
    {u"Fill", u"מילוי"},
    {u"Stretch", u"מתיחה"},
    {u"Subtitles", u"כתוביות"},
    {u"No subtitles in this stream", u"אין כתוביות בשידור הזה"},
    {u"Off", u"כבוי"},
    {u"Load subtitle file…", u"טען קובץ כתוביות…"},
    {u"Subtitle settings…", u"הגדרות כתוביות…"},
    {u"Sync (this video only)", u"סנכרון (לסרטון הזה בלבד)"},
    {u"Plus = subtitles appear later. Keys: Z / X", u"פלוס = הכתוביות מופיעות מאוחר יותר. מקשים: Z / X"},
    {u"Reset", u"איפוס"},
    {u"Turn on automatically in", u"הפעלה אוטומטית בשפה"},
    {u"Subtitles off", u"ללא כתוביות"},
    {u"When a stream or video has subtitles in this language, they turn on by themselves. Picking a track in "
     u"the player also sets it.",
     u"כשיש לשידור או לסרטון כתוביות בשפה הזו, הן מופעלות מעצמן. בחירת רצועה בנגן קובעת גם אותה."},
    {u"Size", u"גודל"},
    {u"Height", u"גובה"},
    {u"Interface language", u"שפת הממשק"},
    {u"Low-power look", u"מראה חסכוני"},
    {u"No glow and shadow effects, for older graphics cards. Applies after restarting Corvina.",
     u"ללא אפקטים של זוהר וצל, לכרטיסי מסך ישנים. ייכנס לתוקף אחרי הפעלה מחדש של Corvina."},
    {u"Check for updates automatically", u"בדוק עדכונים אוטומטית"},
    {u"General", u"כללי"},
    {u"Hide channels that didn't play recently", u"הסתר ערוצים שלא התנגנו לאחרונה"},
    {u"Show hidden sources, groups and channels", u"הצג מקורות, קבוצות וערוצים מוסתרים"},
    {u"Playback", u"ניגון"},
    {u"Sources & guide", u"מקורות ומדריך"},
    {u"Sources, favorites, settings and the program guide are kept here.",
     u"המקורות, המועדפים, ההגדרות ומדריך השידורים נשמרים כאן."},
    {u"Data", u"נתונים"},
    {u"Update", u"עדכון"},
    {u"No sources yet", u"עדיין אין מקורות"},
    {u"Add an M3U playlist from a URL or a file to get started",
     u"הוסף רשימת השמעה M3U מכתובת URL או מקובץ כדי להתחיל"},
    {u"Import list", u"ייבוא רשימה"},
    {u"Auto refresh", u"רענון אוטומטי"},
    {u"How often playlists are downloaded again in the background",
     u"באיזו תדירות רשימות ההשמעה מורדות מחדש ברקע"},
    {u"Language", u"שפה"},

    // Pieces that views join around inserted values, spaces included. Guide.
    {u"Program guide for ", u"מדריך שידורים עבור "},
    {u" channels · ", u" ערוצים · "},
    {u" programmes", u" תוכניות"},
    {u"Updated ", u"עודכן "},

    // Player.
    {u"Reconnecting (%1/%2)…", u"מתחבר מחדש (%1/%2)…"},
    {u"No favorite number ", u"אין מועדף שמספרו "},
    {u"Track ", u"רצועה "},

    // Live screen and channel list.
    {u"Loaded ", u"נטענו "},
    {u" channels (", u" ערוצים ("},
    {u" lines skipped)", u" שורות דולגו)"},
    {u"Failed to load playlist: ", u"טעינת רשימת ההשמעה נכשלה: "},
    {u"Couldn't save: the disk is full", u"לא ניתן היה לשמור: הדיסק מלא"},
    {u"Couldn't save: the data folder is read-only", u"לא ניתן היה לשמור: תיקיית הנתונים מוגנת מפני כתיבה"},
    {u"Couldn't save: %1", u"לא ניתן היה לשמור: %1"},
    {u"This isn't available", u"האפשרות הזו אינה זמינה"},
    {u"Playlists", u"רשימות השמעה"},
    {u"Videos", u"סרטונים"},
    {u"Lists of sources", u"רשימות מקורות"},
    {u"Enter an address that starts with http:// or https://", u"יש להזין כתובת שמתחילה ב־http:// או ב־https://"},
    {u"Minimize", u"מזער"},
    {u"Maximize", u"הגדל"},
    {u"Restore", u"שחזר"},
    {u"Every source is hidden. Turn on \"Show hidden items\" to list them.",
     u"כל המקורות מוסתרים. כדי להציג אותם יש להפעיל את \"הצג פריטים מוסתרים\"."},
    {u"Resumed from ", u"ממשיך מהנקודה "},
    {u"Watched to ", u"נצפה עד "},
    {u"Didn't play on ", u"לא התנגן בתאריך "},
    {u"hidden – still listed because ", u"מוסתר – עדיין מופיע כי "},
    {u" is on", u" מופעל"},
    {u"Original name: ", u"השם המקורי: "},

    // Arrange dialog.
    {u" of ", u" מתוך "},
    {u" shown", u" מוצגים"},

    // Sources.
    {u" channels", u" ערוצים"},
    {u"Delete source ", u"למחוק את המקור "},
    {u" and all of its channels?", u" ואת כל הערוצים שלו?"},

    // Bulk import.
    {u" playlists found", u" רשימות השמעה נמצאו"},
    {u" already added – will be skipped", u" כבר נוספו – ידולגו"},
    {u"Import ", u"ייבוא "},
    {u"Importing ", u"מייבא "},
    {u"Added ", u"נוספו "},
    {u" sources with ", u" מקורות עם "},
    {u" failed:", u" נכשלו:"},

    // Settings and updates.
    {u"Every ", u"כל "},
    {u" h", u" שעות"},
    {u"Version ", u"גרסה "},
    {u" is available", u" זמינה"},
    {u" is available. You have ", u" זמינה. הגרסה שלך היא "},

    // Punctuation and placeholders, the same in both languages.
    {u" (", u" ("},
    {u")", u")"},
    {u"/", u"/"},
    {u".", u"."},
    {u" · ", u" · "},
    {u"  ·  ", u"  ·  "},
    {u" — ", u" — "},
    {u"—", u"—"},
    {u"…", u"…"},
    {u"--:--", u"--:--"},
};

// Gives the lookup table from English to Hebrew. It returns a reference to one shared, constant
// hash, so a lookup does not copy the table, and the reference stays good until the program's
// static objects are destroyed.
const QHash<QString, QString>& hebrewByEnglish()
{
    // The lambda runs once, when the function is first called. The language guarantees that this
    // also holds when several threads arrive together: the others wait until the table is
    // complete. After that the table is only read.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> result;
        // Room for every row is set aside first, so the hash need not grow and redistribute its
        // entries while it is filled.
        result.reserve(std::size(pairs));
        // Both texts are copied into QStrings, their length found by the closing null character.
        // If an English text stood in two rows, insert() would keep the Hebrew of the later one,
        // while textTable() would still list both rows.
        for (const TextPair& pair : pairs)
            result.insert(QString::fromUtf16(pair.english), QString::fromUtf16(pair.hebrew));
        return result;
    }();
    return table;
}

} // namespace

// Looks up one text or piece and reports a miss instead of hiding it: the result is then a null
// QString. Callers that need something to show should use textFor(), which replaces a miss with
// the English text.
QString hebrewText(const QString& english)
{
    // value() is used rather than the index operator of a changeable hash, because it does not add
    // an entry for an unknown key. The shared table stays as it was built, whatever is asked for.
    return hebrewByEnglish().value(english);
}

// Gives the text to show in the interface language. "Stop" with "he" gives "עצור", "Stop" with
// "en" comes back as it is, and a text without a row, such as "Stop!", comes back in English even
// with "he". Joined sentences need one call for each piece: "Version ", then the number, then " is
// available". The finished sentence has no row of its own and would be returned untranslated.
QString textFor(const QString& english, const QString& localeName)
{
    // Only the exact code "he" leads to Hebrew. An empty name, "HE" or "he-IL" counts as English,
    // and in that case the hash is not even built.
    if (localeName != u"he")
        return english;
    const QString hebrew = hebrewText(english);
    // The null test tells a missing row from a found one. Rows whose two sides are equal, such as
    // "--:--", are found and return the same characters, so for them the result does not depend on
    // the language.
    return hebrew.isNull() ? english : hebrew;
}

// Gives the whole table as pairs, English first and Hebrew second, in the order of the rows above.
// It reads the array and not the hash, because a QHash has no fixed order and keeps a single entry
// for each key. Each call builds a new list, which belongs to the caller and can be changed
// without affecting the lookups.
QList<std::pair<QString, QString>> textTable()
{
    QList<std::pair<QString, QString>> rows;
    // One allocation serves all rows, since their number is known in advance.
    rows.reserve(std::size(pairs));
    // Each pair is built in place from its two literals, converted in the same way as for the
    // hash, so a text from this list can be passed to hebrewText() and finds its row.
    for (const TextPair& pair : pairs)
        rows.emplace_back(QString::fromUtf16(pair.english), QString::fromUtf16(pair.hebrew));
    return rows;
}
