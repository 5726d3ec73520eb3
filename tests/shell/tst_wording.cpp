#include <QtTest>

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

const char *const kLanguages[] = {"fr", "de", "it", "pt", "es"};

struct Message
{
    QString where; // catalogue and context, for the failure text
    QString source;
    QString comment; // tells apart two uses of one English text
    QString translation;
};

// Every message of every area's catalogue of one language, as the
// application gets them (the catalogues are copied beside the tests).
QList<Message> catalogueMessages(const QString &language)
{
    QList<Message> messages;
    const QDir dir(qEnvironmentVariable("QB_FIXTURES") + QStringLiteral("/translations"));
    const QStringList files = dir.entryList({QStringLiteral("*_%1.ts").arg(language)}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString context;
        Message message;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                message.source = xml.readElementText();
                message.comment.clear();
            } else if (xml.name() == QLatin1String("comment")) {
                message.comment = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                message.where = name + QLatin1Char('/') + context;
                messages << message;
            }
        }
    }
    return messages;
}

// The words of a text without what only dresses them: a mnemonic, a line
// break written into a caption, a closing colon, full stop or ellipsis.
QString bareWords(QString text)
{
    text.replace(QLatin1String("\\n"), QLatin1String(" "));
    text.remove(QRegularExpression(QStringLiteral("&(?=\\w)")));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.')))
        text = text.left(text.size() - 1).trimmed();
    return text;
}

// How a term is found in the English texts: as the whole text (a page's or a
// button's name), or anywhere as a word.
enum Match { Whole, Within };

struct Term
{
    const char *english;
    Match match;
    const char *words[5]; // in the order of kLanguages; regular expressions; null: no rule there
};

// One word for one thing, in each language.
const Term kTerms[] = {
    // The pages, as their tabs and the profile summary name them.
    {"Basic", Whole, {"Général", "Allgemein", "Di base", "Básico", "Básico"}},
    {"Layout", Whole, {"Mise en page", "Layout", "Layout", "Esquema", "Diseño"}},
    {"Finishing", Whole, {"Finition", "Endverarbeitung", "Finitura", "Acabamento", "Acabado"}},
    {"Imaging", Whole, {"Image", "Bildqualität", "Immagine", "Imagem", "Imagen"}},
    {"Publishing", Whole, {"Publication", "Sonderseiten", "Pubblicazione", "Publicação", "Publicación"}},
    {"Job", Whole, {"Travail", "Auftrag", "Lavoro", "Trabalho", "Trabajo"}},
    {"Watermark", Whole, {"Filigrane", "Wasserzeichen", "Filigrana", "Marca de água", "Marca de agua"}},
    {"Printer", Whole, {"Imprimante", "Drucker", "Stampante", "Impressora", "Impresora"}},
    {"User login", Whole,
     {"Connexion utilisateur", "Benutzeranmeldung", "Accesso utente", "Início de sessão do utilizador",
      "Inicio de sesión de usuario"}},
    // The buttons every dialog shares.
    {"OK", Whole, {"OK", "OK", "OK", "OK", "Aceptar"}},
    {"Cancel", Whole, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "Cancelar"}},
    {"Apply", Whole, {"Appliquer", "Anwenden", "Applica", "Aplicar", "Aplicar"}},
    {"Close", Whole, {"Fermer", "Schließen", "Chiudi", "Fechar", "Cerrar"}},
    {"Save", Whole, {"Enregistrer", "Speichern", "Salva", "Guardar", "Guardar"}},
    {"Delete", Whole, {"Supprimer", "Löschen", "Elimina", "Eliminar", "Eliminar"}},
    // Things named in many texts.
    {"password", Within, {"mot de passe", "Kennwort", "password", "palavra-passe", "contraseña"}},
    {"user name", Within, {"nom d'utilisateur", "Benutzername", "nome utente", "nome de utilizador", "nombre de usuario"}},
    {"printer", Within, {"imprimante", "Drucker", "stampant", "impressora", "impresora"}},
    {"account ID", Within, {"ID de compte", "Konto-ID", "ID account", "IDs? de conta", "ID de cuenta"}},
    {"credentials", Within, {"identifiants", "Anmeldedaten", "credenziali", "credenciais", "credenciales"}},
    {"profile", Within, {"profil", "Profil", "profil", "perfi", "perfil"}},
    {"settings", Within, {"paramètres", "Einstellung", "impostazioni", "definições", "configuración"}},
    {"media", Within, {"support", "Medi", "support", "suporte", "soporte"}},
    {"backing", Within, {"intercalaire", "Zwischenblatt", "interfoglio", "separador", "separador"}},
    {"cover", Within, {"couverture", "Deckblatt", "copertina", "capa", "portada"}},
    {"watermark", Within, {"filigrane", "Wasserzeichen", "filigrana", "marca de água", "marca de agua"}},
    {"booklet", Within, {"livret", "Broschüre", "opuscolo", "livreto", "folleto"}},
    {"staple", Within, {"agraf", "Heft", "pinzatur", "agraf", "grap"}},
    {"punch", Within, {"perfor", "Loch", "perfora", "perfur", "perfor"}},
    {"fold", Within, {"pli", "falz", "piega", "dobr", "plega"}},
    {"folding", Within, {"pli", "falz", "piega", "dobr", "plega"}},
    {"color balance", Within,
     {"balance des couleurs", "Farbbalance", "bilanciamento del colore", "equilíbrio de cor", "equilibrio de color"}},
    {"adjustment", Within, {"réglage", "Anpassung", "regolazione", "ajuste", "ajuste"}},
    {"installed options", Within,
     {"options installées", "installierten? Optionen", "opzioni installate", "opções instaladas", "opciones instaladas"}},
    // The privileged tool, named as ours in every box that tells its end.
    {"the tool that changes", Within,
     {"outil qui (les )?modifie", "Werkzeug, das", "strumento che (le )?modifica", "ferramenta que (as )?altera",
      "herramienta que (las )?cambia"}},
    // Captions and choices whose words once read cut off, foreign or unlike
    // the PPD's beside them.
    {"Full color", Whole, {"En couleur", "Farbig", "A colori", "A cores", "A todo color"}},
    {"Print quality", Whole,
     {"Qualité d'impression", "Druckqualität", "Qualità di stampa", "Qualidade de impressão", "Calidad de impresión"}},
    {"Gloss mode", Whole, {"Mode brillant", "Glanzmodus", "Modalità lucida", "Modo de brilho", "Modo de brillo"}},
    {"Color reproduction", Whole,
     {"Reproduction des couleurs", "Farbwiedergabe", "Riproduzione del colore", "Reprodução da cor",
      "Reproducción del color"}},
    {"Color conversion", Whole,
     {"Conversion des couleurs", "Farbkonvertierung", "Conversione del colore", "Conversão da cor",
      "Conversión del color"}},
    {"Halftone screen", Whole,
     {"Trame de demi-teintes", "Halbtonraster", "Retino mezzitoni", "Retícula de meios-tons", "Trama de semitonos"}},
    {"Monochrome adjustment", Whole,
     {"Réglage monochrome", "Monochromanpassung", "Regolazione monocromatica", "Ajuste monocromático",
      "Ajuste monocromo"}},
    {"Print grays with black toner", Whole,
     {"Imprimer les gris avec le toner noir", "Grautöne mit schwarzem Toner drucken", "Stampa i grigi con il toner nero",
      "Imprimir cinzentos a preto", "Imprimir grises con tóner negro"}},
    {"Factory Default", Whole,
     {"Paramètres d'usine", "Werkseinstellung", "Impostazioni di fabbrica", "Predefinições de fábrica",
      "Valores de fábrica"}},
    {"Application defined", Whole,
     {"Défini par l'application", "Anwendungsdefiniert", "Definito dall'applicazione",
      "Definido pela aplicação", "Según la aplicación"}},
    {"Proof and hold", Whole, {"Épreuve et mise en attente", "Probedruck und Anhalten", "Prova e trattieni",
                               "Prova e retenção", "Prueba y retención"}},
    {"Reading the printers", Whole,
     {"Lecture des imprimantes", "Drucker werden gelesen", "Lettura delle stampanti", "A ler as impressoras",
      "Leyendo las impresoras"}},
    {"Color adjustment", Whole,
     {"Réglage des couleurs", "Farbanpassung", "Regolazione colore", "Ajuste da cor", "Ajuste del color"}},
    {"Staple", Whole, {"Agrafage", "Heften", "Pinzatura", "Agrafamento", "Grapado"}},
    {"Success", Whole, {"Opération réussie", nullptr, nullptr, "Concluído", "Operación correcta"}},
    {"About", Whole,
     {"À propos de Quillboard", "Über Quillboard", "Informazioni su Quillboard", "Acerca do Quillboard",
      "Acerca de Quillboard"}},
    {"Login user name", Whole, {nullptr, nullptr, nullptr, nullptr, "Nombre de usuario"}},
    {"Super watermark", Whole, {nullptr, nullptr, nullptr, nullptr, "Súper marca de agua"}},
    // Folded in two or in three, not folded twice or three times.
    {"Bi-Fold", Whole, {nullptr, nullptr, "Piegatura a metà", "Dobra ao meio", "Plegado en dos"}},
    {"Tri-Fold", Whole, {nullptr, nullptr, "Piegatura in tre", "Dobra em três", "Plegado en tres"}},
    // The cover modes, not to be read as the two-sided setting.
    {"Front and back", Whole,
     {nullptr, "Vorderes und hinteres Deckblatt", "Anteriore e posteriore", "Capa e contracapa",
      "Portada y contraportada"}},
    // The covers' sides under "Print onto", in the cover modes' words; not
    // the sides of a sheet ("Print onto front").
    {"Front", Whole, {nullptr, "Vorderes Deckblatt", "Anteriore", "Capa", "Portada"}},
    {"Back", Whole, {nullptr, "Hinteres Deckblatt", "Posteriore", "Contracapa", "Contraportada"}},
    {"Print onto front", Whole, {nullptr, "Vorne bedrucken", nullptr, nullptr, "Imprimir en el anverso"}},
    {"Print onto back", Whole, {nullptr, "Hinten bedrucken", nullptr, nullptr, "Imprimir en el reverso"}},
    // The boxes of a change of the installed options: what CUPS does not hold,
    // a tool that was ended, in the same words in each box.
    {"does not hold the change", Within,
     {"ne conserve pas la modification", "hat die Änderung nicht übernommen", "non contiene la modifica",
      "não contém a alteração", "no contiene el cambio"}},
    {"was ended", Within, {"a été arrêté", "wurde beendet", "è stato terminato", "foi terminada", "se ha interrumpido"}},
    // Entries gone from a file, not mislaid in it.
    {"were lost from", Within,
     {"ont disparu de", "fehlen in", "scomparse dal", "desapareceram d", "han desaparecido de"}},
    // The settings are what is missing, not the user ("Sie fehlen").
    {"they were lost from", Within, {nullptr, "Diese Einstellungen fehlen in", nullptr, nullptr, nullptr}},
    // What a write may have taken from the file: other printers' settings.
    {"settings of other printers", Within,
     {"paramètres d'autres imprimantes", "Einstellungen anderer Drucker", "impostazioni di altre stampanti",
      "definições de outras impressoras", "configuración de otras impresoras"}},
    // A line too long for CUPS to read whole, not "longer than it reads".
    {"to read whole", Within,
     {nullptr, "zu lang ist, als dass", "troppo lunga perché", "demasiado longa para", "demasiado larga para que"}},
    // A redirect told as what it is, not as a refusal.
    {"redirects the request", Within,
     {"redirige la requête", "leitet die Anfrage", "reindirizza la richiesta", "reencaminha o pedido",
      "redirige la solicitud"}},
    {"Warning", Whole, {"Avertissement", "Warnung", "Avviso", "Aviso", "Advertencia"}},
    // A redirect's status is told as a status, not where an address is promised.
    {"another address", Within,
     {"\\(HTTP %1\\)$", "\\(HTTP %1\\)$", "\\(HTTP %1\\)$", "\\(HTTP %1\\)$", "\\(HTTP %1\\)$"}},
    // One tense for what did not happen; only Spanish has the choice.
    {"could not", Within, {nullptr, nullptr, nullptr, nullptr, "(ha|han) podido"}},
    {"did not", Within, {nullptr, nullptr, nullptr, nullptr, "no (ha|han) "}},
    {"was not", Within, {nullptr, nullptr, nullptr, nullptr, "no se (ha|han) "}},
};

bool sourceHasTerm(const QString &source, const Term &term)
{
    const QString words = bareWords(source);
    if (term.match == Whole)
        return words.compare(QLatin1String(term.english), Qt::CaseInsensitive) == 0;
    const QRegularExpression pattern(
        QStringLiteral("\\b%1s?\\b").arg(QRegularExpression::escape(QLatin1String(term.english))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(words).hasMatch();
}

bool translationHasWord(const QString &translation, const Term &term, const QString &word)
{
    const QString pattern = term.match == Whole ? QStringLiteral("^(?:%1)$").arg(word) : word;
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption)
        .match(bareWords(translation))
        .hasMatch();
}

} // namespace

// The catalogues of every area, read as one text per language.
class tst_Wording : public QObject
{
    Q_OBJECT

private slots:
    void termsReadAlike_data();
    void termsReadAlike();
    void sameTextReadsAlike_data();
    void sameTextReadsAlike();
    void colonsAsTheLanguageWritesThem_data();
    void colonsAsTheLanguageWritesThem();
    void ppdWordsReadAsOurs_data();
    void ppdWordsReadAsOurs();
    void italianAddressesTheUserAsTu();
    void ppdWordsAsTheLanguageSaysThem_data();
    void ppdWordsAsTheLanguageSaysThem();
    void pageAndPpdSayTheSame_data();
    void pageAndPpdSayTheSame();
    void frenchGuillemetsKeepTheirSpaces();
    void refusalWordsContinueASentence_data();
    void refusalWordsContinueASentence();
};

void tst_Wording::termsReadAlike_data()
{
    QTest::addColumn<int>("term");
    QTest::addColumn<int>("language");
    for (int t = 0; t < int(sizeof(kTerms) / sizeof(kTerms[0])); ++t) {
        for (int l = 0; l < 5; ++l) {
            if (kTerms[t].words[l])
                QTest::addRow("%s/%s", kTerms[t].english, kLanguages[l]) << t << l;
        }
    }
}

// Every text that names the thing names it with the language's one word for it.
void tst_Wording::termsReadAlike()
{
    QFETCH(int, term);
    QFETCH(int, language);
    const Term &entry = kTerms[term];
    const QString word = QString::fromUtf8(entry.words[language]);
    const QList<Message> messages = catalogueMessages(QLatin1String(kLanguages[language]));
    QVERIFY2(!messages.isEmpty(), "no catalogues found");
    int named = 0;
    QStringList others;
    for (const Message &message : messages) {
        if (!sourceHasTerm(message.source, entry))
            continue;
        ++named;
        if (!translationHasWord(message.translation, entry, word))
            others << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(message.where, message.source, message.translation);
    }
    // A term no text uses any more is a stale row of the table.
    QVERIFY2(named > 0, entry.english);
    QVERIFY2(others.isEmpty(), qPrintable(QStringLiteral("not \"%1\": %2").arg(word, others.join(QLatin1String("; ")))));
}

void tst_Wording::sameTextReadsAlike_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : kLanguages)
        QTest::newRow(language) << QString::fromLatin1(language);
}

// The same English text, wherever it is shown, reads the same in each
// language: a page's title in the tab strip and in the profile summary, a
// caption on a page and in the summary.
void tst_Wording::sameTextReadsAlike()
{
    QFETCH(QString, language);
    QHash<QString, QPair<QString, QString>> first; // bare source -> (bare translation, where)
    QStringList splits;
    for (const Message &message : catalogueMessages(language)) {
        const QString source = bareWords(message.source).toLower() + QLatin1Char('|') + message.comment;
        const QString translation = bareWords(message.translation);
        const auto seen = first.constFind(source);
        if (seen == first.constEnd())
            first.insert(source, {translation, message.where});
        else if (seen->first.compare(translation, Qt::CaseInsensitive) != 0)
            splits << QStringLiteral("\"%1\": \"%2\" (%3) / \"%4\" (%5)")
                          .arg(source, seen->first, seen->second, translation, message.where);
    }
    QVERIFY2(splits.isEmpty(), qPrintable(splits.join(QLatin1String("; "))));
}

void tst_Wording::colonsAsTheLanguageWritesThem_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QChar>("mark");
    QTest::addColumn<QString>("spaces"); // what may stand before the mark where it ends a phrase; empty: no space
    for (const char mark : {':', ';', '?', '!'}) {
        // French wants a non-breaking space there; before the other three a
        // narrow one will do too.
        QTest::addRow("fr %c", mark) << "fr" << QChar(mark)
                                     << (mark == ':' ? QStringLiteral("\u00a0") : QStringLiteral("\u00a0\u202f"));
        for (const char *language : {"de", "it", "pt", "es"})
            QTest::addRow("%s %c", language, mark) << QString::fromLatin1(language) << QChar(mark) << QString();
    }
}

// A caption's colon stays in every language; French writes a non-breaking
// space before a colon, semicolon, question or exclamation mark, the others
// no space at all.
void tst_Wording::colonsAsTheLanguageWritesThem()
{
    QFETCH(QString, language);
    QFETCH(QChar, mark);
    QFETCH(QString, spaces);
    // A mark that ends a phrase: at the end, or before a space or a written line break.
    const QRegularExpression phraseMark(
        QStringLiteral("(.?.)%1(?=\\s|$|\\\\n)").arg(QRegularExpression::escape(QString(mark))));
    QStringList wrong;
    for (const Message &message : catalogueMessages(language)) {
        const QString what = QStringLiteral("%1: \"%2\" -> \"%3\"").arg(message.where, message.source, message.translation);
        if (mark == QLatin1Char(':')
            && message.source.trimmed().endsWith(mark) != message.translation.trimmed().endsWith(mark))
            wrong << what;
        auto it = phraseMark.globalMatch(message.translation);
        while (it.hasNext()) {
            const QString before = it.next().captured(1);
            const QChar last = before.isEmpty() ? QChar() : before.back();
            const bool spaced = last == QChar(0x00a0) || last == QLatin1Char(' ') || last == QChar(0x202f);
            if (spaces.isEmpty() ? spaced : !spaces.contains(last))
                wrong << what;
        }
    }
    wrong.removeDuplicates();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

// English PPD texts whose translation may differ from our catalogues' one for
// the same English text, with the reason.
struct OwnMeaning
{
    const char *english;
    const char *why;
};
const OwnMeaning kOwnMeanings[] = {
    {"Front", "a staple position at the sheet's front edge, not a cover's front side"},
};

// Options whose choices a page names with a use of their own (the comment of
// its catalogue entry): the PPD's choice reads as that use.
struct ChoiceUse
{
    const char *keyword;
    const char *comment;
};
const ChoiceUse kChoiceUses[] = {
    {"ZVSuperWatermark", "super watermark"}, // "None" in the watermark's gender
};


void tst_Wording::ppdWordsReadAsOurs_data()
{
    QTest::addColumn<QString>("path");
    const QString fixtures = qEnvironmentVariable("QB_FIXTURES");
    for (const QString &folder : {QStringLiteral("/ppd"), QStringLiteral("/demo")}) {
        const QDir dir(fixtures + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.ppd")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            // Only the PPDs that carry our translations.
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("*% Translations (tools/translations/"))
                QTest::newRow(qPrintable(folder.mid(1) + QLatin1Char('/') + name)) << dir.filePath(name);
        }
    }
}

// A PPD's caption or choice shown beside our texts uses the words our
// catalogues use for the same English text ("Supporto per interfoglio:"
// under "Stampa interfoglio", not "Supporto intercalare").
void tst_Wording::ppdWordsReadAsOurs()
{
    QFETCH(QString, path);
    QHash<QString, QHash<QString, QSet<QString>>> ours; // language -> bare English -> bare translations
    for (const char *language : kLanguages) {
        for (const Message &message : catalogueMessages(QLatin1String(language))) {
            if (message.where.startsWith(QLatin1String("qt_")))
                continue;
            QString source = bareWords(message.source).toLower();
            if (!message.comment.isEmpty())
                source += QLatin1Char('|') + message.comment;
            ours[QLatin1String(language)][source].insert(bareWords(message.translation).toLower());
        }
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // "*OpenUI *KEY/Text:" and "*KEY CHOICE/Text:" in English; "*ll.Translation
    // KEY/Text:" and "*ll.KEY CHOICE/Text:" in a language.
    const QRegularExpression option(QStringLiteral("^\\*OpenUI \\*(\\w+)/([^:]*):"));
    const QRegularExpression choice(QStringLiteral("^\\*(\\w+) ([^/:\\s]+)/([^:]*):"));
    const QRegularExpression translated(QStringLiteral("^\\*([a-z][a-z])\\.(?:Translation (\\w+)|(\\w+) ([^/:\\s]+))/([^:]*):"));
    QHash<QString, QString> english; // "KEY" or "KEY CHOICE" -> text
    for (const QString &line : lines) {
        const auto o = option.match(line);
        if (o.hasMatch()) {
            english.insert(o.captured(1), o.captured(2));
            continue;
        }
        const auto c = choice.match(line);
        if (c.hasMatch() && !english.contains(c.captured(1) + QLatin1Char(' ') + c.captured(2)))
            english.insert(c.captured(1) + QLatin1Char(' ') + c.captured(2), c.captured(3));
    }
    QStringList differ;
    int compared = 0;
    for (const QString &line : lines) {
        const auto t = translated.match(line);
        if (!t.hasMatch())
            continue;
        const QString key = t.captured(2).isEmpty() ? t.captured(3) + QLatin1Char(' ') + t.captured(4) : t.captured(2);
        const QString source = english.value(key);
        QString use;
        for (const ChoiceUse &choiceUse : kChoiceUses) {
            if (t.captured(3) == QLatin1String(choiceUse.keyword))
                use = QLatin1Char('|') + QLatin1String(choiceUse.comment);
        }
        const auto words = ours.value(t.captured(1)).constFind(bareWords(source).toLower() + use);
        if (source.isEmpty() || words == ours.value(t.captured(1)).constEnd())
            continue;
        bool own = false;
        for (const OwnMeaning &meaning : kOwnMeanings)
            own = own || source == QLatin1String(meaning.english);
        ++compared;
        if (!own && !words->contains(bareWords(t.captured(5)).toLower()))
            differ << QStringLiteral("%1 %2 \"%3\" -> \"%4\", ours: \"%5\"")
                          .arg(t.captured(1), key, source, t.captured(5), words->values().join(QLatin1String("\" / \"")));
    }
    QVERIFY(compared > 0);
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1String("; "))));
}

// Italian speaks to the user as "tu" throughout, as its buttons do
// ("Seleziona", "Inserisci"): no infinitive for a request, one with a pronoun
// joined to it included ("Applicale di nuovo", not "Applicarle"), no "voi", no
// impersonal form where the user is meant.
void tst_Wording::italianAddressesTheUserAsTu()
{
    const QRegularExpression other(
        QStringLiteral("(^|[.!?]\\s+|\\\\n)(Immettere|Inserire|Selezionare|Digitare|Riprovare|Fare|Considerare|Leggere|"
                       "Verificare|Controllare|Scegliere|\\p{Lu}\\p{L}{3,}[aei]r(?:l[aeio]|ne|ci|si|gli\\p{L}*))\\b|\\b(leggere l'|si dispone|propria|proprio|Vi chiediamo|"
                       "vi preghiamo|È necessario (inserire|immettere|fare|compilare|aggiungere)|È possibile (inserire|immettere))"),
        QRegularExpression::UseUnicodePropertiesOption);
    QStringList wrong;
    for (const Message &message : catalogueMessages(QStringLiteral("it"))) {
        if (other.match(message.translation).hasMatch())
            wrong << QStringLiteral("%1: \"%2\"").arg(message.where, message.translation);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

void tst_Wording::ppdWordsAsTheLanguageSaysThem_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("english"); // the PPD's English text
    QTest::addColumn<QString>("word");    // what its translation must say
    // European Portuguese printers have trays as "tabuleiros".
    QTest::newRow("pt tray") << "pt" << "\\bTray\\b" << "^Tabuleiro\\b";
    // The staple positions.
    // Both adverbs: "À frente" beside "Atrás", not the noun "Frente".
    QTest::newRow("pt front") << "pt" << "^Front$" << "^À frente$";
    QTest::newRow("pt rear") << "pt" << "^Rear$" << "^Atrás$";
    QTest::newRow("es front") << "es" << "^Front$" << "^Delantera$";
    QTest::newRow("es rear") << "es" << "^Rear$" << "^Trasera$";
    // Folded in two or in three, as the Finishing page says it.
    QTest::newRow("pt bi-fold") << "pt" << "Bi-fold" << "dobra ao meio";
    QTest::newRow("pt tri-fold") << "pt" << "Tri-fold" << "dobra em três";
    QTest::newRow("es bi-fold") << "es" << "Bi-fold" << "plegado en dos";
    QTest::newRow("es tri-fold") << "es" << "Tri-fold" << "plegado en tres";
    // The PPD's own name of the rotation, a noun; the Finishing page's caption
    // for it is fixed by locale apart from any catalogue.
    QTest::newRow("fr rotate") << "fr" << "^Rotate 180$" << "^Rotation 180°$";
    QTest::newRow("de rotate") << "de" << "^Rotate 180$" << "^Drehung um 180°$";
    QTest::newRow("it rotate") << "it" << "^Rotate 180$" << "^Rotazione 180°$";
    QTest::newRow("pt rotate") << "pt" << "^Rotate 180$" << "^Rodar 180°$";
    QTest::newRow("es rotate") << "es" << "^Rotate 180$" << "^Girar 180°$";
    // The folder's captions in the Finishing page's fold words: in two or in
    // three, not twice or three times.
    QTest::newRow("de bi-fold") << "de" << "Bi-fold" << "Mittenfalz";
    QTest::newRow("de tri-fold") << "de" << "Tri-fold" << "Wickelfalz";
    QTest::newRow("it bi-fold") << "it" << "Bi-fold" << "piegatura a metà";
    QTest::newRow("it tri-fold") << "it" << "Tri-fold" << "piegatura in tre";
    QTest::newRow("de sheets") << "de" << "^Up to \\d+ sheets$" << "^Bis zu \\d+ Blatt$";
    // The Publishing and Layout pages' captions, one wording on page and PPD.
    QTest::newRow("fr media for page") << "fr" << "^Media for page$" << "^Support des pages$";
    QTest::newRow("fr media for backing") << "fr" << "^Media for backing$" << "^Support des intercalaires$";
    QTest::newRow("pt media size") << "pt" << "^Media size$" << "^Tamanho do suporte$";
    // Paper sizes as Italian software names them; Portuguese and Spanish keep
    // the North American names too: Spain's "oficio" is a shorter sheet, and
    // "Carta" is Brazil's word beside Legal and Statement.
    QTest::newRow("it letter") << "it" << "^Letter$" << "^Letter$";
    QTest::newRow("it legal") << "it" << "^Legal$" << "^Legal$";
    QTest::newRow("pt letter") << "pt" << "^Letter$" << "^Letter$";
    QTest::newRow("pt legal") << "pt" << "^Legal$" << "^Legal$";
    QTest::newRow("pt statement") << "pt" << "^Statement$" << "^Statement$";
    QTest::newRow("es legal") << "es" << "^Legal$" << "^Legal$";
}

// What only the PPDs say, said as the language says it and as our pages do.
void tst_Wording::ppdWordsAsTheLanguageSaysThem()
{
    QFETCH(QString, language);
    QFETCH(QString, english);
    QFETCH(QString, word);
    const QRegularExpression englishText(english, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression wanted(word, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression option(QStringLiteral("^\\*OpenUI \\*(\\w+)/([^:]*):"));
    const QRegularExpression choice(QStringLiteral("^\\*(\\w+) ([^/:\\s]+)/([^:]*):"));
    const QRegularExpression translated(
        QStringLiteral("^\\*%1\\.(?:Translation (\\w+)|(\\w+) ([^/:\\s]+))/([^:]*):").arg(language));
    int seen = 0;
    QStringList wrong;
    const QString fixtures = qEnvironmentVariable("QB_FIXTURES");
    for (const QString &folder : {QStringLiteral("/ppd"), QStringLiteral("/demo")}) {
        const QDir dir(fixtures + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.ppd")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Only the PPDs that carry our translations; another maker's say it their way.
            if (!bytes.contains("*% Translations (tools/translations/"))
                continue;
            const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
            QHash<QString, QString> texts; // "KEY" or "KEY CHOICE" -> English
            for (const QString &line : lines) {
                const auto o = option.match(line);
                const auto c = choice.match(line);
                if (o.hasMatch())
                    texts.insert(o.captured(1), o.captured(2));
                else if (c.hasMatch() && !texts.contains(c.captured(1) + QLatin1Char(' ') + c.captured(2)))
                    texts.insert(c.captured(1) + QLatin1Char(' ') + c.captured(2), c.captured(3));
            }
            for (const QString &line : lines) {
                const auto t = translated.match(line);
                if (!t.hasMatch())
                    continue;
                const QString key =
                    t.captured(1).isEmpty() ? t.captured(2) + QLatin1Char(' ') + t.captured(3) : t.captured(1);
                if (!englishText.match(texts.value(key)).hasMatch())
                    continue;
                ++seen;
                if (!wanted.match(t.captured(4)).hasMatch())
                    wrong << QStringLiteral("%1 %2: \"%3\" -> \"%4\"").arg(name, key, texts.value(key), t.captured(4));
            }
        }
    }
    QVERIFY2(seen > 0, "no PPD has the text");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

void tst_Wording::pageAndPpdSayTheSame_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");     // the PPD's option, or "OPTION CHOICE"
    QTest::addColumn<QString>("context"); // the page's catalogue entry for the same control
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("word"); // what both say
    // The Layout page's fold check box takes the PPD's text when the PPD has
    // the option and its own otherwise: one wording either way.
    const char *const fold[] = {"Pliage du livret", "Broschüre falzen", "Piegatura opuscolo", "Dobragem do livreto",
                                "Plegado del folleto"};
    for (int l = 0; l < 5; ++l)
        QTest::addRow("%s fold", kLanguages[l]) << QString::fromLatin1(kLanguages[l]) << "Fold"
                                                << "BookletTab" << "Booklet fold" << QString::fromUtf8(fold[l]);
    // The super watermark's "None" in the watermark's gender (filigrane is
    // masculine; filigrana and marca feminine).
    const char *const none[][2] = {{"fr", "Aucun"}, {"it", "Nessuna"}, {"pt", "Nenhuma"}, {"es", "Ninguna"}};
    for (const auto &entry : none)
        QTest::addRow("%s none", entry[0]) << QString::fromLatin1(entry[0]) << "ZVSuperWatermark None"
                                           << "WatermarkTab" << "None" << QString::fromUtf8(entry[1]);
}

// One control whose text comes from our catalogue or from the PPD, as the
// printer has the option or not, reads the same both ways.
void tst_Wording::pageAndPpdSayTheSame()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, word);
    QStringList page;
    for (const Message &message : catalogueMessages(language)) {
        if (message.where.endsWith(QLatin1Char('/') + context) && message.source == source)
            page << bareWords(message.translation);
    }
    QCOMPARE(page, QStringList{word});
    const QRegularExpression translated(QStringLiteral("^\\*%1\\.(?:Translation )?%2/([^:]*):")
                                            .arg(language, QRegularExpression::escape(key)));
    int seen = 0;
    QStringList wrong;
    const QString fixtures = qEnvironmentVariable("QB_FIXTURES");
    for (const QString &folder : {QStringLiteral("/ppd"), QStringLiteral("/demo")}) {
        const QDir dir(fixtures + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.ppd")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (!bytes.contains("*% Translations (tools/translations/"))
                continue;
            for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
                const auto t = translated.match(line);
                if (!t.hasMatch())
                    continue;
                ++seen;
                if (t.captured(1) != word)
                    wrong << QStringLiteral("%1: \"%2\"").arg(name, t.captured(1));
            }
        }
    }
    QVERIFY2(seen > 0, "no PPD has the option");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

// French guillemets hold a non-breaking space inside each (or a narrow one),
// so a quoted word never starts or ends a line alone.
void tst_Wording::frenchGuillemetsKeepTheirSpaces()
{
    const QRegularExpression loose(QStringLiteral("\u00ab(?![\u00a0\u202f])|(?<![\u00a0\u202f])\u00bb"));
    QStringList wrong;
    for (const Message &message : catalogueMessages(QStringLiteral("fr"))) {
        if (loose.match(message.translation).hasMatch())
            wrong << QStringLiteral("%1: \"%2\"").arg(message.where, message.translation);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

void tst_Wording::refusalWordsContinueASentence_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : kLanguages)
        QTest::newRow(language) << QString::fromLatin1(language);
}

// CUPS's refusal in our words follows "refused the request:" and goes on with
// its sentence: lower case after the colon, as the catalogues write it,
// unless it starts with the name CUPS. A redirect, or a server that speaks no
// TLS, is no refusal of CUPS: its words are a sentence of their own, with its
// capital.
void tst_Wording::refusalWordsContinueASentence()
{
    QFETCH(QString, language);
    int seen = 0;
    QStringList wrong;
    for (const Message &message : catalogueMessages(language)) {
        if (!message.where.endsWith(QLatin1String("/CupsConnection")))
            continue;
        ++seen;
        const bool ownSentence = !message.source.startsWith(QLatin1String("CUPS"));
        const bool lower = message.translation.front().isLower();
        if (ownSentence ? lower : !message.translation.startsWith(QLatin1String("CUPS")) && !lower)
            wrong << QStringLiteral("%1: \"%2\"").arg(message.where, message.translation);
    }
    QVERIFY(seen > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

QTEST_MAIN(tst_Wording)
#include "tst_wording.moc"
