<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Open-source licenses</source>
        <translation>רישיונות קוד פתוח</translation>
    </message>
    <message>
        <source>Copy system info</source>
        <translation>העתקת פרטי המערכת</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>הועתק</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
    <message>
        <source>IPTV player for your own playlists</source>
        <translation>נגן IPTV לרשימות ההשמעה שלך</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>גרסה</translation>
    </message>
    <message>
        <source>Built</source>
        <translation>נבנתה</translation>
    </message>
    <message>
        <source>Playback engine</source>
        <translation>מנוע ההפעלה</translation>
    </message>
    <message>
        <source>System</source>
        <translation>מערכת</translation>
    </message>
    <message>
        <source>Data folder</source>
        <translation>תיקיית הנתונים</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>פתיחה</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>אתר</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>עדכונים</translation>
    </message>
    <message>
        <source>This build has no update service</source>
        <translation>בגרסה זו אין שירות עדכונים</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>הורדה</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>בדיקה עכשיו</translation>
    </message>
    <message>
        <source>Corvina is a player only. It does not provide channels or content: users add their own sources and are responsible for them.</source>
        <translation>‏Corvina היא נגן בלבד. היא אינה מספקת ערוצים או תוכן: המשתמשים מוסיפים מקורות משלהם ואחראים להם.</translation>
    </message>
</context>
<context>
    <name>AppMenuButton</name>
    <message>
        <source>Menu</source>
        <translation>תפריט</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>הגדרות</translation>
    </message>
    <message>
        <source>Manage sources</source>
        <translation>ניהול מקורות</translation>
    </message>
    <message>
        <source>Open video file…</source>
        <translation>פתח קובץ וידאו…</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>צור קשר</translation>
    </message>
    <message>
        <source>About</source>
        <translation>אודות</translation>
    </message>
</context>
<context>
    <name>ArrangeDialog</name>
    <message>
        <source>Organize sources</source>
        <translation>סידור מקורות</translation>
    </message>
    <message>
        <source>Organize groups</source>
        <translation>סידור קבוצות</translation>
    </message>
    <message>
        <source>Uncheck to hide · drag to reorder. Hidden items are kept and keep refreshing.</source>
        <translation>בטל סימון כדי להסתיר · גרור כדי לשנות את הסדר. פריטים מוסתרים נשמרים וממשיכים להתרענן.</translation>
    </message>
    <message>
        <source>Filter…</source>
        <translation>סינון…</translation>
    </message>
    <message>
        <source>%1 of %2 shown</source>
        <translation>%1 מתוך %2 מוצגים</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>הצג הכול</translation>
    </message>
    <message>
        <source>Hide all</source>
        <translation>הסתר הכול</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>שמור</translation>
    </message>
</context>
<context>
    <name>AudioTrackMenu</name>
    <message>
        <source>Audio</source>
        <translation>שמע</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>רצועה %1</translation>
    </message>
</context>
<context>
    <name>AutoRefreshRow</name>
    <message numerus="yes">
        <source>Every %n h</source>
        <translation>
            <numerusform>כל שעה</numerusform>
            <numerusform>כל %n שעות</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <translation>כבוי</translation>
    </message>
    <message>
        <source>Auto refresh</source>
        <translation>רענון אוטומטי</translation>
    </message>
    <message>
        <source>How often playlists are downloaded again in the background</source>
        <translation>באיזו תדירות רשימות ההשמעה מורדות מחדש ברקע</translation>
    </message>
    <message>
        <source>Auto refresh: %1</source>
        <translation>רענון אוטומטי: %1</translation>
    </message>
</context>
<context>
    <name>BulkImportDialog</name>
    <message>
        <source>Import a list of sources</source>
        <translation>ייבוא רשימת מקורות</translation>
    </message>
    <message>
        <source>Lists of sources (%1)</source>
        <translation>רשימות מקורות (%1)</translation>
    </message>
    <message>
        <source>Paste playlist URLs: one per line, &quot;Name&quot;: &quot;URL&quot; pairs, or JSON</source>
        <translation>הדבק כתובות של רשימות השמעה: אחת בכל שורה, זוגות &quot;שם&quot;: &quot;כתובת&quot;, או JSON</translation>
    </message>
    <message>
        <source>Load from file…</source>
        <translation>טען מקובץ…</translation>
    </message>
    <message numerus="yes">
        <source>%n playlist(s) found</source>
        <translation>
            <numerusform>נמצאה רשימת השמעה אחת</numerusform>
            <numerusform>נמצאו %n רשימות השמעה</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already added – will be skipped</source>
        <translation>
            <numerusform>אחת כבר נוספה – תדולג</numerusform>
            <numerusform>%n כבר נוספו – ידולגו</numerusform>
        </translation>
    </message>
    <message>
        <source>Importing %1/%2 · %3</source>
        <translation>מייבא %1/%2 · %3</translation>
    </message>
    <message numerus="yes">
        <source>Added %n source(s) with %1</source>
        <translation>
            <numerusform>נוסף מקור אחד עם %1</numerusform>
            <numerusform>נוספו %n מקורות עם %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n channel(s)</source>
        <translation>
            <numerusform>ערוץ אחד</numerusform>
            <numerusform>%n ערוצים</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed:</source>
        <translation>
            <numerusform>אחת נכשלה:</numerusform>
            <numerusform>%n נכשלו:</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>ייבוא %1</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>עצור</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
</context>
<context>
    <name>ChannelList</name>
    <message>
        <source>Channels</source>
        <translation>ערוצים</translation>
    </message>
    <message>
        <source>Show channels that didn&apos;t play</source>
        <translation>הצג ערוצים שלא התנגנו</translation>
    </message>
    <message>
        <source>Hide channels that didn&apos;t play</source>
        <translation>הסתר ערוצים שלא התנגנו</translation>
    </message>
    <message>
        <source>Search channels…</source>
        <translation>חיפוש ערוצים…</translation>
    </message>
    <message>
        <source>No channels to show</source>
        <translation>אין ערוצים להצגה</translation>
    </message>
    <message numerus="yes">
        <source>%n channel(s)</source>
        <translation>
            <numerusform>ערוץ אחד</numerusform>
            <numerusform>%n ערוצים</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChannelMenu</name>
    <message>
        <source>Remove from favorites</source>
        <translation>הסר מהמועדפים</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>הוסף למועדפים</translation>
    </message>
    <message>
        <source>Show channel</source>
        <translation>הצג ערוץ</translation>
    </message>
    <message>
        <source>Hide channel</source>
        <translation>הסתר ערוץ</translation>
    </message>
    <message>
        <source>Clear &quot;didn&apos;t play&quot; mark</source>
        <translation>נקה את הסימון &quot;לא התנגן&quot;</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>שנה שם…</translation>
    </message>
    <message>
        <source>Guide channel…</source>
        <translation>ערוץ במדריך…</translation>
    </message>
</context>
<context>
    <name>ChannelTile</name>
    <message>
        <source>Watched to %1</source>
        <translation>נצפה עד %1</translation>
    </message>
    <message>
        <source>Didn&apos;t play on %1</source>
        <translation>לא התנגן בתאריך %1</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>שידור חי</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>הסר מהמועדפים</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>הוסף למועדפים</translation>
    </message>
    <message>
        <source>Drag to reorder</source>
        <translation>גרור כדי לשנות את הסדר</translation>
    </message>
    <message>
        <source>now: %1</source>
        <translation>עכשיו: %1</translation>
    </message>
    <message>
        <source>playing</source>
        <translation>מנגן</translation>
    </message>
    <message>
        <source>favorite</source>
        <translation>מועדף</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>מוסתר</translation>
    </message>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>הסר את %1 מהמועדפים</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>הוסף את %1 למועדפים</translation>
    </message>
</context>
<context>
    <name>Choosers</name>
    <message>
        <source>This isn&apos;t available</source>
        <translation>האפשרות הזו אינה זמינה</translation>
    </message>
</context>
<context>
    <name>ContactDialog</name>
    <message>
        <source>Contact us</source>
        <translation>צור קשר</translation>
    </message>
    <message>
        <source>No email app opened. Copy the address and write from your mailbox.</source>
        <translation>לא נפתחה תוכנת דואר. אפשר להעתיק את הכתובת ולכתוב מתיבת הדואר שלך.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
    <message>
        <source>Contact form</source>
        <translation>טופס יצירת קשר</translation>
    </message>
    <message>
        <source>Write to us</source>
        <translation>כתבו לנו</translation>
    </message>
    <message>
        <source>Questions, problems or ideas? We would love to hear from you:</source>
        <translation>שאלות, בעיות או רעיונות? נשמח לשמוע ממך:</translation>
    </message>
    <message>
        <source>This build has no contact address</source>
        <translation>בגרסה זו אין כתובת ליצירת קשר</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>העתקת הכתובת</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>הועתק</translation>
    </message>
    <message>
        <source>&quot;Write to us&quot; opens your email app, with the version and system details already in the message.</source>
        <translation>&quot;כתבו לנו&quot; פותח את תוכנת הדואר שלך, עם הגרסה ופרטי המערכת כבר בתוך ההודעה.</translation>
    </message>
</context>
<context>
    <name>CorvinaApp</name>
    <message>
        <source>The data folder %1 cannot be written to.</source>
        <translation>אין אפשרות לכתוב לתיקיית הנתונים %1.</translation>
    </message>
    <message>
        <source>It is a file, not a folder.</source>
        <translation>זהו קובץ, לא תיקייה.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be opened.</source>
        <translation>אין אפשרות לפתוח את קובץ הנתונים %1.</translation>
    </message>
    <message>
        <source>The data file %1 was made by a newer version of Corvina.</source>
        <translation>קובץ הנתונים %1 נוצר על ידי גרסה חדשה יותר של Corvina.</translation>
    </message>
    <message>
        <source>This version cannot use it, and has left it unchanged.</source>
        <translation>גרסה זו אינה יכולה להשתמש בו, והשאירה אותו ללא שינוי.</translation>
    </message>
    <message>
        <source>The data file %1 is not a Corvina data file.</source>
        <translation>קובץ הנתונים %1 אינו קובץ נתונים של Corvina.</translation>
    </message>
    <message>
        <source>It holds tables that Corvina does not know, and Corvina has left it unchanged.</source>
        <translation>הוא מכיל טבלאות ש־Corvina אינה מכירה, ו־Corvina השאירה אותו ללא שינוי.</translation>
    </message>
    <message>
        <source>The file “%1” does not exist.</source>
        <translation>הקובץ “%1” לא קיים.</translation>
    </message>
    <message>
        <source>These files do not exist: %1.</source>
        <translation>הקבצים האלה לא קיימים: %1.</translation>
    </message>
</context>
<context>
    <name>DeleteSourceDialog</name>
    <message>
        <source>Delete source &quot;%1&quot; and all of its channels?</source>
        <translation>למחוק את המקור &quot;%1&quot; ואת כל הערוצים שלו?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחק</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>שנייה אחת</numerusform>
            <numerusform>%n שניות</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 מילישניות</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>הקובץ לא נמצא: %1</translation>
    </message>
    <message>
        <source>Folder not found: %1</source>
        <translation>התיקייה לא נמצאה: %1</translation>
    </message>
    <message>
        <source>No video files found in %1</source>
        <translation>לא נמצאו קובצי וידאו בתיקייה %1</translation>
    </message>
    <message>
        <source>No channels found in playlist</source>
        <translation>לא נמצאו ערוצים ברשימת ההשמעה</translation>
    </message>
    <message>
        <source>The playlist is larger than %1</source>
        <translation>רשימת ההשמעה גדולה מ־%1</translation>
    </message>
    <message>
        <source>The playlist has more than %1 entries</source>
        <translation>ברשימת ההשמעה יש יותר מ־%1 פריטים</translation>
    </message>
    <message>
        <source>The guide is larger than %1</source>
        <translation>המדריך גדול מ־%1</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>שגיאת HTTP %1</translation>
    </message>
    <message>
        <source>The server is sending too slowly</source>
        <translation>השרת שולח לאט מדי</translation>
    </message>
    <message>
        <source>Timed out: the download took longer than %1</source>
        <translation>תם הזמן: ההורדה נמשכה יותר מ־%1</translation>
    </message>
    <message>
        <source>Timed out: no answer from the server within %1</source>
        <translation>תם הזמן: השרת לא ענה בתוך %1</translation>
    </message>
    <message>
        <source>Timed out: no data from the server for %1</source>
        <translation>תם הזמן: לא הגיעו נתונים מהשרת במשך %1</translation>
    </message>
    <message>
        <source>The server redirected too many times</source>
        <translation>השרת הפנה לכתובת אחרת יותר מדי פעמים</translation>
    </message>
    <message>
        <source>The download was cut off before its end</source>
        <translation>ההורדה נקטעה לפני סופה</translation>
    </message>
    <message>
        <source>Cannot start gzip decompression</source>
        <translation>לא ניתן להתחיל לפרוס את נתוני ה־gzip</translation>
    </message>
    <message>
        <source>Unexpected end of gzip data</source>
        <translation>נתוני ה־gzip נקטעו באמצע</translation>
    </message>
    <message>
        <source>Bad gzip data: %1</source>
        <translation>נתוני gzip פגומים: %1</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>בוטל</translation>
    </message>
    <message>
        <source>This source no longer exists.</source>
        <translation>המקור הזה כבר לא קיים.</translation>
    </message>
    <message>
        <source>not loaded</source>
        <translation>לא נטען</translation>
    </message>
    <message>
        <source>parse: %1</source>
        <translation>שגיאת קריאה: %1</translation>
    </message>
</context>
<context>
    <name>FitMenu</name>
    <message>
        <source>Aspect ratio</source>
        <translation>יחס תצוגה</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>התאמה</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>מילוי</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>מתיחה</translation>
    </message>
</context>
<context>
    <name>FullscreenPlayerScreen</name>
    <message>
        <source>Subtitles loaded</source>
        <translation>הכתוביות נטענו</translation>
    </message>
</context>
<context>
    <name>GroupMenu</name>
    <message>
        <source>Show</source>
        <translation>הצג</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>הסתר</translation>
    </message>
    <message>
        <source>Move to top</source>
        <translation>העבר לראש הרשימה</translation>
    </message>
    <message>
        <source>Organize</source>
        <translation>סידור</translation>
    </message>
</context>
<context>
    <name>GroupsDropdown</name>
    <message>
        <source>Favorites</source>
        <translation>מועדפים</translation>
    </message>
    <message>
        <source>Recently watched</source>
        <translation>נצפו לאחרונה</translation>
    </message>
    <message>
        <source>All channels</source>
        <translation>כל הערוצים</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>קבוצות</translation>
    </message>
</context>
<context>
    <name>GroupsPanel</name>
    <message>
        <source>Live TV</source>
        <translation>שידורים חיים</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>מועדפים</translation>
    </message>
    <message>
        <source>Recently watched</source>
        <translation>נצפו לאחרונה</translation>
    </message>
    <message>
        <source>All channels</source>
        <translation>כל הערוצים</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>מקורות</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>קטגוריות</translation>
    </message>
    <message>
        <source>Show hidden items</source>
        <translation>הצג פריטים מוסתרים</translation>
    </message>
    <message>
        <source>Organize</source>
        <translation>סידור</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>קבוצות</translation>
    </message>
    <message numerus="yes">
        <source>%n source(s)</source>
        <translation>
            <numerusform>מקור אחד</numerusform>
            <numerusform>%n מקורות</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n group(s)</source>
        <translation>
            <numerusform>קבוצה אחת</numerusform>
            <numerusform>%n קבוצות</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GuideLinkDialog</name>
    <message>
        <source>Program guide for %1</source>
        <translation>מדריך שידורים עבור %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>אוטומטי</translation>
    </message>
    <message>
        <source>no match found</source>
        <translation>לא נמצאה התאמה</translation>
    </message>
    <message>
        <source>No guide</source>
        <translation>ללא מדריך</translation>
    </message>
    <message>
        <source>Search guide channels…</source>
        <translation>חיפוש ערוצי מדריך…</translation>
    </message>
</context>
<context>
    <name>GuideOption</name>
    <message>
        <source>%1, %2</source>
        <comment>a guide choice read aloud: its label, its detail</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>GuideScreen</name>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>Program guide</source>
        <translation>מדריך שידורים</translation>
    </message>
    <message>
        <source>Only channels with a guide</source>
        <translation>רק ערוצים עם מדריך</translation>
    </message>
    <message>
        <source>No guide data for these channels. Add a program guide (XMLTV) address in Manage sources, or link channels to the guide from their right-click menu.</source>
        <translation>אין נתוני מדריך לערוצים האלה. הוסיפו כתובת של מדריך שידורים (XMLTV) בניהול המקורות, או קשרו ערוצים למדריך מתפריט הלחיצה הימנית שלהם.</translation>
    </message>
    <message numerus="yes">
        <source>%n channel(s)</source>
        <translation>
            <numerusform>ערוץ אחד</numerusform>
            <numerusform>%n ערוצים</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, playing</source>
        <translation>%1, מנגן</translation>
    </message>
</context>
<context>
    <name>GuideSection</name>
    <message numerus="yes">
        <source>%n channel(s)</source>
        <translation>
            <numerusform>ערוץ אחד</numerusform>
            <numerusform>%n ערוצים</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n programme(s)</source>
        <translation>
            <numerusform>תוכנית אחת</numerusform>
            <numerusform>%n תוכניות</numerusform>
        </translation>
    </message>
    <message>
        <source>Program guide (EPG)</source>
        <translation>מדריך שידורים (EPG)</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>עודכן %1</translation>
    </message>
    <message>
        <source>Refresh guide</source>
        <translation>רענן מדריך</translation>
    </message>
    <message>
        <source>Address of an XMLTV file (xml or xml.gz). Guides announced by playlists are added automatically.</source>
        <translation>כתובת של קובץ XMLTV (xml או xml.gz). מדריכים שרשימות ההשמעה מציינות נוספים אוטומטית.</translation>
    </message>
    <message>
        <source>Add guide</source>
        <translation>הוסף מדריך</translation>
    </message>
    <message>
        <source>Address of a program guide</source>
        <translation>כתובת של מדריך שידורים</translation>
    </message>
</context>
<context>
    <name>GuideUrlRow</name>
    <message>
        <source>from playlist</source>
        <translation>מהרשימה</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחק</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>מחק את %1</translation>
    </message>
</context>
<context>
    <name>HiddenConfirmation</name>
    <message>
        <source>hidden – still listed because &quot;Show hidden items&quot; is on</source>
        <translation>מוסתר – עדיין מופיע כי &quot;הצג פריטים מוסתרים&quot; מופעל</translation>
    </message>
    <message>
        <source>Turn off</source>
        <translation>כבה</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>מוסתר</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>בטל</translation>
    </message>
</context>
<context>
    <name>LanguageButton</name>
    <message>
        <source>Language</source>
        <translation>שפה</translation>
    </message>
</context>
<context>
    <name>Licenses</name>
    <message>
        <source>Corvina is built on Qt, the system&apos;s shared libraries, which can be replaced with another build. The Qt Company offers Qt under the GNU LGPL, version 3, or the GNU GPL, version 2 or 3; Corvina uses it under the LGPL, version 3, which adds its permissions to the GPL, version 3. Qt&apos;s source code is available from qt.io.</source>
        <translation>‏Corvina בנויה על Qt, הספריות המשותפות של המערכת, שאפשר להחליפן בבנייה אחרת. The Qt Company מציעה את Qt לפי GNU LGPL גרסה 3, או GNU GPL גרסה 2 או 3; Corvina משתמשת בה לפי LGPL גרסה 3, שמוסיף את הרשאותיו ל-GPL גרסה 3. קוד המקור של Qt זמין באתר qt.io.</translation>
    </message>
    <message>
        <source>Corvina uses QCoro for coroutines with Qt, partly compiled into the program and partly as the system&apos;s shared library, under the MIT license. Its source code is available from qcoro.github.io.</source>
        <translation>‏Corvina משתמשת ב-QCoro לשגרות משותפות (coroutines) עם Qt, חלקה מהודרת לתוך התוכנה וחלקה כספרייה המשותפת של המערכת, לפי רישיון MIT. קוד המקור שלה זמין באתר qcoro.github.io.</translation>
    </message>
    <message>
        <source>Corvina plays media with libmpv, the system&apos;s shared library, which can be replaced with another build. Its source code is available from mpv.io. Debian builds it under the GNU GPL, version 3 or later; most of its source is also available under the GNU LGPL, version 2.1 or later.</source>
        <translation>‏Corvina מנגנת מדיה בעזרת libmpv, הספרייה המשותפת של המערכת, שאפשר להחליפה בבנייה אחרת. קוד המקור שלה זמין באתר mpv.io. Debian בונה אותה לפי GNU GPL גרסה 3 ואילך; רוב קוד המקור שלה זמין גם לפי GNU LGPL גרסה 2.1 ואילך.</translation>
    </message>
    <message>
        <source>libmpv decodes audio and video with FFmpeg, the system&apos;s shared libraries, which can be replaced with another build. FFmpeg&apos;s source code is available from ffmpeg.org. Debian builds it under the GNU GPL, version 2 or later; most of its source is also available under the GNU LGPL, version 2.1 or later.</source>
        <translation>‏libmpv מפענחת שמע ווידאו בעזרת FFmpeg, הספריות המשותפות של המערכת, שאפשר להחליפן בבנייה אחרת. קוד המקור של FFmpeg זמין באתר ffmpeg.org. Debian בונה אותה לפי GNU GPL גרסה 2 ואילך; רוב קוד המקור שלה זמין גם לפי GNU LGPL גרסה 2.1 ואילך.</translation>
    </message>
    <message>
        <source>Corvina keeps its sources, channels and program guides with SQLite, the system&apos;s shared library. SQLite is in the public domain; its source code is available from sqlite.org.</source>
        <translation>‏Corvina שומרת את המקורות, הערוצים ולוחות השידורים בעזרת SQLite, הספרייה המשותפת של המערכת. SQLite נמצאת בנחלת הכלל; קוד המקור שלה זמין באתר sqlite.org.</translation>
    </message>
    <message>
        <source>Corvina unpacks gzip-compressed playlists and program guides with zlib, the system&apos;s shared library, under the zlib license. Its source code is available from zlib.net.</source>
        <translation>‏Corvina פורסת רשימות השמעה ולוחות שידורים דחוסים ב-gzip בעזרת zlib, הספרייה המשותפת של המערכת, לפי רישיון zlib. קוד המקור שלה זמין באתר zlib.net.</translation>
    </message>
    <message>
        <source>The interface is set in the IBM Plex Sans, IBM Plex Sans Hebrew and IBM Plex Mono typefaces, which come with Corvina under the SIL Open Font License, version 1.1. Their source is available from github.com/IBM/plex.</source>
        <translation>הממשק מוצג בגופנים IBM Plex Sans,‏ IBM Plex Sans Hebrew ו-IBM Plex Mono, שמגיעים עם Corvina לפי SIL Open Font License גרסה 1.1. המקור שלהם זמין בכתובת github.com/IBM/plex.</translation>
    </message>
</context>
<context>
    <name>LicensesDialog</name>
    <message>
        <source>Open-source licenses</source>
        <translation>רישיונות קוד פתוח</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
</context>
<context>
    <name>LiveScreen</name>
    <message>
        <source>Open video file…</source>
        <translation>פתח קובץ וידאו…</translation>
    </message>
    <message>
        <source>Manage sources</source>
        <translation>ניהול מקורות</translation>
    </message>
    <message>
        <source>Drop a video to play it, or a folder to add it</source>
        <translation>שחרר כאן סרטון כדי לנגן אותו, או תיקייה כדי להוסיף אותה</translation>
    </message>
    <message>
        <source>Subtitles loaded</source>
        <translation>הכתוביות נטענו</translation>
    </message>
    <message>
        <source>Videos (%1)</source>
        <translation>סרטונים (%1)</translation>
    </message>
    <message>
        <source>Resumed from %1</source>
        <translation>ממשיך מהנקודה %1</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>התחל מההתחלה</translation>
    </message>
    <message>
        <source>Program guide</source>
        <translation>מדריך שידורים</translation>
    </message>
</context>
<context>
    <name>MiniPlayerScreen</name>
    <message>
        <source>Back to Corvina</source>
        <translation>חזרה ל־Corvina</translation>
    </message>
    <message>
        <source>Close and stop</source>
        <translation>סגירה ועצירה</translation>
    </message>
    <message>
        <source>Previous channel</source>
        <translation>הערוץ הקודם</translation>
    </message>
    <message>
        <source>Next channel</source>
        <translation>הערוץ הבא</translation>
    </message>
</context>
<context>
    <name>NavTile</name>
    <message numerus="yes">
        <source>%n channel(s)</source>
        <translation>
            <numerusform>ערוץ אחד</numerusform>
            <numerusform>%n ערוצים</numerusform>
        </translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>מוסתר</translation>
    </message>
</context>
<context>
    <name>NowNextPanel</name>
    <message>
        <source>Now</source>
        <translation>עכשיו</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>אחר כך</translation>
    </message>
</context>
<context>
    <name>PlayerOsd</name>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>שידור חי</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>הסר מהמועדפים</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>הוסף למועדפים</translation>
    </message>
    <message>
        <source>Mini player</source>
        <translation>נגן מוקטן</translation>
    </message>
    <message>
        <source>Exit fullscreen</source>
        <translation>יציאה ממסך מלא</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>מסך מלא</translation>
    </message>
</context>
<context>
    <name>PlayerSurface</name>
    <message>
        <source>Connection refused by the server</source>
        <translation>השרת דחה את החיבור</translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation>השרת לא נמצא</translation>
    </message>
    <message>
        <source>The server says the channel doesn&apos;t exist (404)</source>
        <translation>לפי השרת הערוץ לא קיים (404)</translation>
    </message>
    <message>
        <source>Access denied by the server (403)</source>
        <translation>השרת חסם את הגישה (403)</translation>
    </message>
    <message>
        <source>The server asks for a login (401)</source>
        <translation>השרת דורש התחברות (401)</translation>
    </message>
    <message>
        <source>The server didn&apos;t answer in time</source>
        <translation>השרת לא ענה בזמן</translation>
    </message>
    <message>
        <source>This address doesn&apos;t lead to a video stream</source>
        <translation>הכתובת הזאת לא מובילה לשידור וידאו</translation>
    </message>
    <message>
        <source>The channel&apos;s playlist is too large to play</source>
        <translation>רשימת ההשמעה של הערוץ גדולה מכדי לנגן אותה</translation>
    </message>
    <message>
        <source>Select a channel to start watching</source>
        <translation>בחר ערוץ כדי להתחיל לצפות</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)…</source>
        <translation>מתחבר מחדש (%1/%2)…</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>הסתיים</translation>
    </message>
    <message>
        <source>Authorization problem – check your subscription</source>
        <translation>בעיית הרשאה – בדוק את המנוי שלך</translation>
    </message>
    <message>
        <source>This channel can&apos;t be played</source>
        <translation>לא ניתן לנגן את הערוץ הזה</translation>
    </message>
    <message>
        <source>Play again</source>
        <translation>נגן שוב</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>נסה שוב</translation>
    </message>
</context>
<context>
    <name>PreviewPane</name>
    <message>
        <source>Now playing</source>
        <translation>מתנגן עכשיו</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>שידור חי</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>הסר מהמועדפים</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>הוסף למועדפים</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>מסך מלא</translation>
    </message>
</context>
<context>
    <name>PreviewPlayer</name>
    <message>
        <source>Mini player</source>
        <translation>נגן מוקטן</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>מסך מלא</translation>
    </message>
</context>
<context>
    <name>ProgrammeBlock</name>
    <message>
        <source>%1, %2, %3</source>
        <comment>a programme read aloud: the channel, the times, the title</comment>
        <translation>%1, %2, %3</translation>
    </message>
</context>
<context>
    <name>ProgrammeDetailsDialog</name>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>צפה</translation>
    </message>
</context>
<context>
    <name>ProgrammeRow</name>
    <message>
        <source>%1: %2, %3</source>
        <comment>a guide line read aloud: Now or Next, the title, the times</comment>
        <translation>%1: %2, %3</translation>
    </message>
</context>
<context>
    <name>RemoteKeys</name>
    <message>
        <source>No favorite number </source>
        <translation>אין מועדף שמספרו </translation>
    </message>
</context>
<context>
    <name>RenameDialog</name>
    <message>
        <source>Rename channel</source>
        <translation>שינוי שם הערוץ</translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation>שם הערוץ</translation>
    </message>
    <message>
        <source>Original name: %1</source>
        <translation>השם המקורי: %1</translation>
    </message>
    <message>
        <source>Restore original name</source>
        <translation>שחזר את השם המקורי</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>שמור</translation>
    </message>
</context>
<context>
    <name>ScreenSaverInhibitor</name>
    <message>
        <source>Playing a video</source>
        <translation>מנגן סרטון</translation>
    </message>
</context>
<context>
    <name>SearchField</name>
    <message>
        <source>Clear the search</source>
        <translation>נקה את החיפוש</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>הגדרות</translation>
    </message>
    <message>
        <source>General</source>
        <translation>כללי</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>שפת הממשק</translation>
    </message>
    <message>
        <source>Low-power look</source>
        <translation>מראה חסכוני</translation>
    </message>
    <message>
        <source>No glow and shadow effects, for older graphics cards. Applies after restarting Corvina.</source>
        <translation>ללא אפקטים של זוהר וצל, לכרטיסי מסך ישנים. ייכנס לתוקף לאחר הפעלה מחדש של Corvina.</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>ניגון</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>כתוביות</translation>
    </message>
    <message>
        <source>Hide channels that didn&apos;t play recently</source>
        <translation>הסתרת ערוצים שלא התנגנו לאחרונה</translation>
    </message>
    <message>
        <source>Show hidden sources, groups and channels</source>
        <translation>הצגת מקורות, קבוצות וערוצים מוסתרים</translation>
    </message>
    <message>
        <source>Sources &amp; guide</source>
        <translation>מקורות ומדריך</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>נתונים</translation>
    </message>
    <message>
        <source>Data folder</source>
        <translation>תיקיית הנתונים</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>פתיחה</translation>
    </message>
    <message>
        <source>Sources, favorites, settings and the program guide are kept here.</source>
        <translation>המקורות, המועדפים, ההגדרות ומדריך השידורים נשמרים כאן.</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>בדיקת עדכונים אוטומטית</translation>
    </message>
    <message>
        <source>Once a day Corvina asks its maker&apos;s website for the latest version number. It also sends an anonymous check-in, so that active installations can be counted: a random install number, the Corvina version, the operating system and the interface language. Nothing about you or your lists is sent.</source>
        <translation>פעם ביום Corvina שואלת את אתר היצרן מהו מספר הגרסה האחרונה. היא גם שולחת דיווח אנונימי, כדי שאפשר יהיה לספור את ההתקנות הפעילות: מספר התקנה אקראי, גרסת Corvina, מערכת ההפעלה ושפת הממשק. שום דבר עליך או על הרשימות שלך לא נשלח.</translation>
    </message>
    <message>
        <source>This build of Corvina has no update service: it never checks for updates and sends nothing.</source>
        <translation>בגרסה זו של Corvina אין שירות עדכונים: היא אף פעם לא בודקת עדכונים ולא שולחת דבר.</translation>
    </message>
</context>
<context>
    <name>Snack</name>
    <message>
        <source>%1 (%2)</source>
        <comment>import report: what was loaded (what was skipped)</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>Loaded %n channel(s)</source>
        <translation>
            <numerusform>נטען ערוץ אחד</numerusform>
            <numerusform>נטענו %n ערוצים</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) skipped</source>
        <translation>
            <numerusform>שורה אחת דולגה</numerusform>
            <numerusform>%n שורות דולגו</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to load playlist: %1</source>
        <translation>טעינת רשימת ההשמעה נכשלה: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t save: the disk is full</source>
        <translation>לא ניתן היה לשמור: הדיסק מלא</translation>
    </message>
    <message>
        <source>Couldn&apos;t save: the data folder is read-only</source>
        <translation>לא ניתן היה לשמור: תיקיית הנתונים מוגנת מפני כתיבה</translation>
    </message>
    <message>
        <source>Couldn&apos;t save: %1</source>
        <translation>לא ניתן היה לשמור: %1</translation>
    </message>
</context>
<context>
    <name>SnackBarHost</name>
    <message>
        <source>%1 %2</source>
        <comment>a message read aloud: the name it is about, the message</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
</context>
<context>
    <name>SourceCard</name>
    <message>
        <source>Hidden</source>
        <translation>מוסתר</translation>
    </message>
    <message numerus="yes">
        <source>%n channel(s)</source>
        <translation>
            <numerusform>ערוץ אחד</numerusform>
            <numerusform>%n ערוצים</numerusform>
        </translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>עודכן %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>רענן</translation>
    </message>
    <message>
        <source>Edit source</source>
        <translation>ערוך מקור</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>הצג</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>הסתר</translation>
    </message>
    <message>
        <source>Delete source</source>
        <translation>מחק מקור</translation>
    </message>
    <message>
        <source>%1, the source shown</source>
        <translation>%1, המקור המוצג</translation>
    </message>
    <message>
        <source>Cancel the import of %1</source>
        <translation>בטל את הייבוא של %1</translation>
    </message>
    <message>
        <source>Refresh %1</source>
        <translation>רענן את %1</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>ערוך את %1</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>הצג את %1</translation>
    </message>
    <message>
        <source>Hide %1</source>
        <translation>הסתר את %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>מחק את %1</translation>
    </message>
</context>
<context>
    <name>SourceDialog</name>
    <message>
        <source>No folder chosen</source>
        <translation>לא נבחרה תיקייה</translation>
    </message>
    <message>
        <source>No file chosen</source>
        <translation>לא נבחר קובץ</translation>
    </message>
    <message>
        <source>Failed to load playlist: %1</source>
        <translation>טעינת רשימת ההשמעה נכשלה: %1</translation>
    </message>
    <message>
        <source>%1 (optional)</source>
        <translation>%1 (לא חובה)</translation>
    </message>
    <message>
        <source>Edit source</source>
        <translation>ערוך מקור</translation>
    </message>
    <message>
        <source>Add source</source>
        <translation>הוסף מקור</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>כתובת URL</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>קובץ מקומי</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>תיקייה</translation>
    </message>
    <message>
        <source>M3U playlist URL</source>
        <translation>כתובת רשימת השמעה M3U</translation>
    </message>
    <message>
        <source>Enter an address that starts with http:// or https://</source>
        <translation>יש להזין כתובת שמתחילה ב־http:// או ב־https://</translation>
    </message>
    <message>
        <source>Show full address</source>
        <translation>הצג את הכתובת המלאה</translation>
    </message>
    <message>
        <source>Hide secrets</source>
        <translation>הסתר את הפרטים הסודיים</translation>
    </message>
    <message>
        <source>Choose folder…</source>
        <translation>בחר תיקייה…</translation>
    </message>
    <message>
        <source>Choose file…</source>
        <translation>בחר קובץ…</translation>
    </message>
    <message>
        <source>Source name</source>
        <translation>שם המקור</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>מתקדם</translation>
    </message>
    <message>
        <source>Loading playlist…</source>
        <translation>טוען רשימת השמעה…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>שמור</translation>
    </message>
    <message>
        <source>Playlists (%1)</source>
        <translation>רשימות השמעה (%1)</translation>
    </message>
</context>
<context>
    <name>SourceSelector</name>
    <message>
        <source>All sources</source>
        <translation>כל המקורות</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>מקורות</translation>
    </message>
    <message>
        <source>Search sources…</source>
        <translation>חיפוש מקורות…</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>אין התאמות</translation>
    </message>
    <message>
        <source>Every source is hidden. Turn on &quot;Show hidden items&quot; to list them.</source>
        <translation>כל המקורות מוסתרים. כדי להציג אותם יש להפעיל את &quot;הצג פריטים מוסתרים&quot;.</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n channel(s)</source>
        <translation>
            <numerusform>%1, ערוץ אחד</numerusform>
            <numerusform>%1, %n ערוצים</numerusform>
        </translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>מוסתר</translation>
    </message>
    <message>
        <source>shown now</source>
        <translation>מוצג כעת</translation>
    </message>
</context>
<context>
    <name>SourcesScreen</name>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>Manage sources</source>
        <translation>ניהול מקורות</translation>
    </message>
    <message>
        <source>No sources yet</source>
        <translation>עדיין אין מקורות</translation>
    </message>
    <message>
        <source>Add an M3U playlist from a URL or a file to get started</source>
        <translation>הוסף רשימת השמעה M3U מכתובת URL או מקובץ כדי להתחיל</translation>
    </message>
    <message>
        <source>Add source</source>
        <translation>הוסף מקור</translation>
    </message>
    <message>
        <source>Import list</source>
        <translation>ייבוא רשימה</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>מקורות</translation>
    </message>
    <message numerus="yes">
        <source>%n source(s)</source>
        <translation>
            <numerusform>מקור אחד</numerusform>
            <numerusform>%n מקורות</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartFailure</name>
    <message>
        <source>Corvina cannot start.</source>
        <translation>לא ניתן להפעיל את Corvina.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
</context>
<context>
    <name>StatusChip</name>
    <message>
        <source>Standby</source>
        <translation>המתנה</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>מתחבר</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>מנגן</translation>
    </message>
    <message>
        <source>Buffering</source>
        <translation>אוגר נתונים</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>מתחבר מחדש</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>אין אות</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>הסתיים</translation>
    </message>
</context>
<context>
    <name>SubtitleMenu</name>
    <message>
        <source>Subtitles</source>
        <translation>כתוביות</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>רצועה %1</translation>
    </message>
    <message>
        <source>Subtitles loaded</source>
        <translation>הכתוביות נטענו</translation>
    </message>
    <message>
        <source>No subtitles in this stream</source>
        <translation>אין כתוביות בשידור הזה</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>כבוי</translation>
    </message>
    <message>
        <source>Load subtitle file…</source>
        <translation>טען קובץ כתוביות…</translation>
    </message>
    <message>
        <source>Subtitle settings…</source>
        <translation>הגדרות כתוביות…</translation>
    </message>
    <message>
        <source>Subtitles (%1)</source>
        <translation>כתוביות (%1)</translation>
    </message>
</context>
<context>
    <name>SubtitlePrefsFields</name>
    <message>
        <source>Turn on automatically in</source>
        <translation>הפעלה אוטומטית בשפה</translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>ללא כתוביות</translation>
    </message>
    <message>
        <source>When a stream or video has subtitles in this language, they turn on by themselves. Picking a track in the player also sets it.</source>
        <translation>כשיש לשידור או לסרטון כתוביות בשפה הזו, הן מופעלות מעצמן. בחירת רצועה בנגן קובעת גם אותה.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>גודל</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>גובה</translation>
    </message>
</context>
<context>
    <name>SubtitleSettingsDialog</name>
    <message>
        <source>Subtitles</source>
        <translation>כתוביות</translation>
    </message>
    <message>
        <source>Sync (this video only)</source>
        <translation>סנכרון (לסרטון הזה בלבד)</translation>
    </message>
    <message>
        <source>Plus = subtitles appear later. Keys: Z / X</source>
        <translation>פלוס = הכתוביות מופיעות מאוחר יותר. מקשים: Z / X</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>איפוס</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
</context>
<context>
    <name>TimeshiftControls</name>
    <message>
        <source>Back 10 seconds</source>
        <translation>10 שניות אחורה</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>המשך</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>השהה</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>10 שניות קדימה</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>שידור חי</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>חזרה לשידור החי</translation>
    </message>
</context>
<context>
    <name>UpdateBadge</name>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>A new version is available</source>
        <translation>גרסה חדשה זמינה</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>אחר כך</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>מה חדש</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>הורדה</translation>
    </message>
    <message>
        <source>Corvina %1 is available. You have %2.</source>
        <translation>‏Corvina %1 זמינה. הגרסה שלך היא %2.</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Checking…</source>
        <translation>בודק…</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>מעודכן</translation>
    </message>
    <message>
        <source>Version %1 is available</source>
        <translation>גרסה %1 זמינה</translation>
    </message>
    <message>
        <source>Couldn&apos;t check</source>
        <translation>לא ניתן היה לבדוק</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
</context>
<context>
    <name>VodControls</name>
    <message>
        <source>Back 10 seconds</source>
        <translation>10 שניות אחורה</translation>
    </message>
    <message>
        <source>Play again</source>
        <translation>נגן שוב</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>המשך</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>השהה</translation>
    </message>
    <message>
        <source>Forward 30 seconds</source>
        <translation>30 שניות קדימה</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>מיקום</translation>
    </message>
</context>
<context>
    <name>VolumeControl</name>
    <message>
        <source>Unmute</source>
        <translation>בטל השתקה</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>השתק</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>עוצמת קול</translation>
    </message>
</context>
<context>
    <name>WindowButtons</name>
    <message>
        <source>Minimize</source>
        <translation>מזער</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>שחזר</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>הגדל</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגור</translation>
    </message>
</context>
</TS>
