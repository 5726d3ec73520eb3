#!/usr/bin/env python3
"""Gives sample PPDs the translations a maker's localised PPD carries.

Usage: python3 tools/translations/ppd_translations.py FILE.ppd...

Each option and choice text gets a "*ll.Translation" or "*ll.OPTION CHOICE"
line for fr, de, it, pt and es, worded as our catalogues word the same text
on the page that shows the option, so that a button's translated name is the
choice's translated text. Texts only a PPD has (paper sizes, trays, adjustment
values) come from the table below. A block written earlier is replaced.
"""
import glob
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

LANGS = ["fr", "de", "it", "pt", "es"]
ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
MARK = "*% Translations (tools/translations/ppd_translations.py)"

# The page (translation context) that shows each option.
CONTEXTS = [
    (r"Coll|Duplex|ColorModel|PageSize|PageRegion|MediaType|InputSlot|OutputBin", "GeneralTab"),
    (r"Sep|Rotate|Stpl|Scnt|Pnch|Fld[A-D]|BFpS", "FinishingTab"),
    (r"ZVBooklet|Fold", "BookletTab"),
    (r"Ecop|Resolution|Trap|ZSCREENMODE|CIE|Crep|RCM|Smoothing|GBTn|ZVGlossmode|Cadj|Madj", "ImagingTab"),
    (r"Ca\w+", "adjustmentDialog"),
    (r"M\w+", "monoDialog"),
    (r"CvrM|Pins|Pmed|Tmed", "PublishingTab"),
    (r"ZVCollate1|QxManagment|JobName|JobDate|Email", "JobTab"),
    (r"W\w+|ZVSuperWatermark", "WatermarkTab"),
    (r"QTX\w+", "QTXTab"),
    (r"Option\d+", "PrinterTab"),
]

# Choices the page names with a use of its own (the comment its catalogue
# entry carries), where a language words them apart from the same English text
# elsewhere.
COMMENTS = {"ZVSuperWatermark": "super watermark"}

# Texts of PPDs that no page of ours carries: (English, fr, de, it, pt, es).
PPD_ONLY = [
    ("Media Size", "Format du support", "Mediengröße", "Formato supporto", "Tamanho do suporte", "Tamaño del soporte"),
    ("Page Size", "Format de page", "Seitengröße", "Formato pagina", "Formato da página", "Tamaño de página"),
    ("Media Type", "Type de support", "Medientyp", "Tipo di supporto", "Tipo de suporte", "Tipo de soporte"),
    ("Paper Source", "Source papier", "Papierquelle", "Origine carta", "Origem do papel", "Origen del papel"),
    ("Output Tray", "Bac de sortie", "Ausgabefach", "Vassoio di uscita", "Tabuleiro de saída", "Bandeja de salida"),
    ("Two-sided", "Recto verso", "Beidseitig", "Fronte-retro", "Frente e verso", "Doble cara"),
    ("Two-Sided", "Recto verso", "Beidseitig", "Fronte-retro", "Frente e verso", "Doble cara"),
    ("Color Mode", "Mode couleur", "Farbmodus", "Modalità colore", "Modo de cor", "Modo de color"),
    ("Duplex unit", "Unité recto verso", "Duplexeinheit", "Unità fronte-retro", "Unidade frente e verso",
     "Unidad de doble cara"),
    ("Finisher", "Module de finition", "Finisher", "Finitore", "Finalizador", "Finalizador"),
    ("Booklet Finisher", "Module de finition livret", "Broschüren-Finisher", "Finitore opuscoli",
     "Finalizador de livretos", "Finalizador de folletos"),
    ("Large Capacity Tray", "Bac grande capacité", "Großraumkassette", "Cassetto ad alta capacità",
     "Tabuleiro de grande capacidade", "Bandeja de gran capacidad"),
    ("Storage Disk", "Disque de stockage", "Speicherlaufwerk", "Disco di archiviazione", "Disco de armazenamento",
     "Disco de almacenamiento"),
    ("Installed", "Installé", "Installiert", "Installato", "Instalado", "Instalado"),
    ("Not installed", "Non installé", "Nicht installiert", "Non installato", "Não instalado", "No instalado"),
    ("Not Installed", "Non installé", "Nicht installiert", "Non installato", "Não instalado", "No instalado"),
    ("Device Toggle", "Bascule de l'appareil", "Geräteschalter", "Commutatore dispositivo", "Comutador do dispositivo",
     "Conmutador del dispositivo"),
    ("Automatic", "Automatique", "Automatisch", "Automatico", "Automático", "Automático"),
    ("Tray 1", "Bac 1", "Kassette 1", "Cassetto 1", "Tabuleiro 1", "Bandeja 1"),
    ("Tray 2", "Bac 2", "Kassette 2", "Cassetto 2", "Tabuleiro 2", "Bandeja 2"),
    ("Manual feed", "Alimentation manuelle", "Manueller Einzug", "Alimentazione manuale", "Alimentação manual",
     "Alimentación manual"),
    ("Top tray", "Bac supérieur", "Oberes Fach", "Vassoio superiore", "Tabuleiro superior", "Bandeja superior"),
    ("Upper Tray", "Bac supérieur", "Oberes Fach", "Vassoio superiore", "Tabuleiro superior", "Bandeja superior"),
    ("Lower Tray", "Bac inférieur", "Unteres Fach", "Vassoio inferiore", "Tabuleiro inferior", "Bandeja inferior"),
    ("Side tray", "Bac latéral", "Seitenfach", "Vassoio laterale", "Tabuleiro lateral", "Bandeja lateral"),
    ("Plain", "Ordinaire", "Normal", "Comune", "Normal", "Normal"),
    ("Plain paper", "Papier ordinaire", "Normalpapier", "Carta comune", "Papel normal", "Papel normal"),
    ("Recycled paper", "Papier recyclé", "Recyclingpapier", "Carta riciclata", "Papel reciclado", "Papel reciclado"),
    ("Thick", "Épais", "Dick", "Spesso", "Espesso", "Grueso"),
    ("Thick paper", "Papier épais", "Dickes Papier", "Carta spessa", "Papel espesso", "Papel grueso"),
    ("Colored paper", "Papier couleur", "Farbiges Papier", "Carta colorata", "Papel de cor", "Papel de color"),
    ("Labels", "Étiquettes", "Etiketten", "Etichette", "Etiquetas", "Etiquetas"),
    ("Transparency", "Transparent", "Folie", "Lucido", "Transparência", "Transparencia"),
    ("Transparency (Film)", "Transparent (film)", "Folie (Film)", "Lucido (pellicola)", "Transparência (película)",
     "Transparencia (película)"),
    ("Letter", "Lettre US", "Letter", "Letter", "Letter", "Carta"),
    ("Legal", "Légal US", "Legal", "Legal", "Legal", "Legal"),
    ("Statement", "Relevé", "Statement", "Statement", "Statement", "Media carta"),
    ("Grayscale", "Niveaux de gris", "Graustufen", "Scala di grigi", "Escala de cinzentos", "Escala de grises"),
    ("RGB", "RVB", "RGB", "RGB", "RGB", "RGB"),
    ("Center", "Centre", "Mitte", "Centro", "Centro", "Centro"),
    ("Front", "Avant", "Vorne", "Anteriore", "À frente", "Delantera"),
    ("Rear", "Arrière", "Hinten", "Posteriore", "Atrás", "Trasera"),
    ("Top Left", "En haut à gauche", "Oben links", "In alto a sinistra", "Superior esquerdo", "Superior izquierda"),
    ("Dual Left", "Double à gauche", "Doppelt links", "Doppia a sinistra", "Dupla à esquerda", "Doble izquierda"),
    ("1 staple", "1 agrafe", "1 Heftklammer", "1 punto", "1 agrafo", "1 grapa"),
    ("2 staples", "2 agrafes", "2 Heftklammern", "2 punti", "2 agrafos", "2 grapas"),
    ("2 holes", "2 trous", "2 Löcher", "2 fori", "2 furos", "2 agujeros"),
    ("2 Holes", "2 trous", "2 Löcher", "2 fori", "2 furos", "2 agujeros"),
    ("3 Holes", "3 trous", "3 Löcher", "3 fori", "3 furos", "3 agujeros"),
    ("4 holes", "4 trous", "4 Löcher", "4 fori", "4 furos", "4 agujeros"),
    ("Fold", "Pliage", "Falzen", "Piegatura", "Dobragem", "Plegado"),
    ("Fold booklet", "Pliage du livret", "Broschüre falzen", "Piegatura opuscolo", "Dobragem do livreto",
     "Plegado del folleto"),
    ("Bi-fold sheets", "Feuilles du pli en deux", "Blätter Mittenfalz", "Fogli per piegatura a metà",
     "Folhas da dobra ao meio", "Hojas del plegado en dos"),
    ("Tri-fold sheets", "Feuilles du pli en trois", "Blätter Wickelfalz", "Fogli per piegatura in tre",
     "Folhas da dobra em três", "Hojas del plegado en tres"),
    ("Tri-fold direction", "Sens du pli en trois", "Richtung Wickelfalz", "Direzione piegatura in tre",
     "Direção da dobra em três", "Dirección del plegado en tres"),
    ("Tri-fold print side", "Face imprimée du pli en trois", "Druckseite Wickelfalz", "Lato di stampa piegatura in tre",
     "Lado impresso da dobra em três", "Cara impresa del plegado en tres"),
    ("1 sheet", "1 feuille", "1 Blatt", "1 foglio", "1 folha", "1 hoja"),
    ("Up to 3 sheets", "Jusqu'à 3 feuilles", "Bis zu 3 Blatt", "Fino a 3 fogli", "Até 3 folhas", "Hasta 3 hojas"),
    ("Up to 5 sheets", "Jusqu'à 5 feuilles", "Bis zu 5 Blatt", "Fino a 5 fogli", "Até 5 folhas", "Hasta 5 hojas"),
    ("Left to right", "De gauche à droite", "Von links nach rechts", "Da sinistra a destra", "Da esquerda para a direita",
     "De izquierda a derecha"),
    ("Right to left", "De droite à gauche", "Von rechts nach links", "Da destra a sinistra", "Da direita para a esquerda",
     "De derecha a izquierda"),
    ("Inside", "Intérieur", "Innen", "Interno", "Interior", "Interior"),
    ("Outside", "Extérieur", "Außen", "Esterno", "Exterior", "Exterior"),
    ("Rotate 180", "Rotation 180°", "Drehung um 180°", "Rotazione 180°", "Rodar 180°", "Girar 180°"),
    ("Left binding", "Reliure à gauche", "Bindung links", "Rilegatura a sinistra", "Encadernação à esquerda",
     "Encuadernación por la izquierda"),
    ("Left Binding", "Reliure à gauche", "Bindung links", "Rilegatura a sinistra", "Encadernação à esquerda",
     "Encuadernación por la izquierda"),
    ("Right binding", "Reliure à droite", "Bindung rechts", "Rilegatura a destra", "Encadernação à direita",
     "Encuadernación por la derecha"),
    ("Right Binding", "Reliure à droite", "Bindung rechts", "Rilegatura a destra", "Encadernação à direita",
     "Encuadernación por la derecha"),
    ("Long Edge", "Bord long", "Lange Kante", "Lato lungo", "Margem longa", "Borde largo"),
    ("Short Edge", "Bord court", "Kurze Kante", "Lato corto", "Margem curta", "Borde corto"),
    ("Toner Save", "Économie de toner", "Tonersparmodus", "Risparmio toner", "Poupança de toner", "Ahorro de tóner"),
    ("Level 1", "Niveau 1", "Stufe 1", "Livello 1", "Nível 1", "Nivel 1"),
    ("Level 2", "Niveau 2", "Stufe 2", "Livello 2", "Nível 2", "Nivel 2"),
    ("Level 3", "Niveau 3", "Stufe 3", "Livello 3", "Nível 3", "Nivel 3"),
    ("Level 4", "Niveau 4", "Stufe 4", "Livello 4", "Nível 4", "Nivel 4"),
    ("Level 5", "Niveau 5", "Stufe 5", "Livello 5", "Nível 5", "Nivel 5"),
    ("1200 dpi", "1200 ppp", "1200 dpi", "1200 dpi", "1200 ppp", "1200 ppp"),
    ("Light", "Léger", "Leicht", "Leggero", "Leve", "Ligero"),
    ("Heavy", "Fort", "Stark", "Forte", "Forte", "Fuerte"),
    ("Fine", "Fin", "Fein", "Fine", "Fino", "Fino"),
    ("Smooth", "Lisse", "Glatt", "Uniforme", "Suave", "Suave"),
    ("Standard", "Standard", "Standard", "Standard", "Padrão", "Estándar"),
    ("Photo", "Photo", "Foto", "Foto", "Fotografia", "Foto"),
    ("Graphics", "Graphiques", "Grafik", "Grafica", "Gráficos", "Gráficos"),
    ("Perceptual", "Perceptif", "Perzeptiv", "Percettivo", "Percetual", "Perceptual"),
    ("Vivid", "Vif", "Lebhaft", "Vivido", "Vívido", "Intenso"),
    ("Halftone Screen", "Trame de demi-teintes", "Halbtonraster", "Retino mezzitoni", "Retícula de meios-tons",
     "Trama de semitonos"),
    ("CIE Optimization", "Optimisation CIE", "CIE-Optimierung", "Ottimizzazione CIE", "Otimização CIE",
     "Optimización CIE"),
    ("Color Reproduction", "Reproduction des couleurs", "Farbwiedergabe", "Riproduzione del colore", "Reprodução da cor",
     "Reproducción del color"),
    ("Color Conversion", "Conversion des couleurs", "Farbkonvertierung", "Conversione del colore", "Conversão da cor",
     "Conversión del color"),
    ("Smoothing", "Lissage", "Glättung", "Smussatura", "Suavização", "Suavizado"),
    ("Print Grays With Black Toner", "Imprimer les gris avec le toner noir", "Grautöne mit schwarzem Toner drucken",
     "Stampa i grigi con il toner nero", "Imprimir cinzentos a preto", "Imprimir grises con tóner negro"),
    ("Gloss Mode", "Mode brillant", "Glanzmodus", "Modalità lucida", "Modo de brilho", "Modo de brillo"),
    ("Color Adjustment", "Réglage des couleurs", "Farbanpassung", "Regolazione colore", "Ajuste da cor",
     "Ajuste del color"),
    ("Monochrome Adjustment", "Réglage monochrome", "Monochromanpassung", "Regolazione monocromatica",
     "Ajuste monocromático", "Ajuste monocromo"),
    ("Color Space", "Espace colorimétrique", "Farbraum", "Spazio colore", "Espaço de cor", "Espacio de color"),
    ("Hue, saturation, lightness", "Teinte, saturation, luminosité", "Farbton, Sättigung, Helligkeit",
     "Tonalità, saturazione, luminosità", "Matiz, saturação, luminosidade", "Tono, saturación, luminosidad"),
    ("Cyan - Red", "Cyan - Rouge", "Cyan - Rot", "Ciano - Rosso", "Ciano - Vermelho", "Cian - Rojo"),
    ("Magenta - Green", "Magenta - Vert", "Magenta - Grün", "Magenta - Verde", "Magenta - Verde", "Magenta - Verde"),
    ("Yellow - Blue", "Jaune - Bleu", "Gelb - Blau", "Giallo - Blu", "Amarelo - Azul", "Amarillo - Azul"),
    ("Cover Mode", "Mode couverture", "Deckblattmodus", "Modalità copertina", "Modo de capa", "Modo de portada"),
    ("Media for cover", "Support de couverture", "Medium für Deckblatt", "Supporto per copertina", "Suporte para capa",
     "Soporte para portada"),
    ("Media for page", "Support des pages", "Medium für Seite", "Supporto per pagina", "Suporte para página",
     "Soporte para página"),
    ("Media for backing", "Support des intercalaires", "Medium für Zwischenblatt", "Supporto per interfoglio",
     "Suporte do separador", "Soporte del separador"),
    ("Collate Storage", "Stockage des travaux", "Auftragsspeicherung", "Archiviazione lavori", "Armazenamento de trabalhos",
     "Almacenamiento de trabajos"),
    ("Hold", "Retenir", "Anhalten", "Trattieni", "Reter", "Retener"),
    ("Proof and Hold", "Épreuve et mise en attente", "Probedruck und Anhalten", "Prova e trattieni",
     "Prova e retenção", "Prueba y retención"),
    ("Job Accounting", "Comptabilité des travaux", "Auftragsabrechnung", "Contabilità lavori", "Contabilidade de trabalhos",
     "Contabilidad de trabajos"),
    ("Super Watermark", "Super filigrane", "Super-Wasserzeichen", "Super filigrana", "Super marca de água",
     "Súper marca de agua"),
    ("Tray 3", "Bac 3", "Kassette 3", "Cassetto 3", "Tabuleiro 3", "Bandeja 3"),
    ("Paper feeder", "Chargeur de papier", "Papierzufuhr", "Alimentatore carta", "Alimentador de papel",
     "Alimentador de papel"),
    ("Envelope feeder", "Chargeur d'enveloppes", "Umschlagzufuhr", "Alimentatore buste", "Alimentador de envelopes",
     "Alimentador de sobres"),
    ("Storage device", "Périphérique de stockage", "Speichergerät", "Dispositivo di archiviazione",
     "Dispositivo de armazenamento", "Dispositivo de almacenamiento"),
    ("Hard disk", "Disque dur", "Festplatte", "Disco rigido", "Disco rígido", "Disco duro"),
    ("Solid-state drive", "Disque SSD", "SSD-Laufwerk", "Unità SSD", "Unidade SSD", "Unidad SSD"),
    ("Job date", "Date du travail", "Auftragsdatum", "Data lavoro", "Data do trabalho", "Fecha del trabajo"),
    ("Name with date and time", "Nom avec date et heure", "Name mit Datum und Uhrzeit", "Nome con data e ora",
     "Nome com data e hora", "Nombre con fecha y hora"),
    ("E-mail notice", "Avis par e-mail", "E-Mail-Benachrichtigung", "Notifica e-mail", "Aviso por e-mail",
     "Aviso por correo electrónico"),
    ("Gray", "Gris", "Grau", "Grigio", "Cinzento", "Gris"),
    ("Transparent", "Transparent", "Transparent", "Trasparente", "Transparente", "Transparente"),
    ("Opaque", "Opaque", "Deckend", "Opaco", "Opaco", "Opaco"),
    ("Solid", "Plein", "Voll", "Pieno", "Sólido", "Sólido"),
    ("Outline", "Contour", "Kontur", "Contorno", "Contorno", "Contorno"),
    ("Shadow", "Ombre", "Schatten", "Ombra", "Sombra", "Sombra"),
    ("Under text, every page", "Sous le texte, toutes les pages", "Unter dem Text, jede Seite",
     "Sotto il testo, ogni pagina", "Sob o texto, todas as páginas", "Bajo el texto, todas las páginas"),
    ("Over text, every page", "Sur le texte, toutes les pages", "Über dem Text, jede Seite",
     "Sopra il testo, ogni pagina", "Sobre o texto, todas as páginas", "Sobre el texto, todas las páginas"),
    ("Over text, first page", "Sur le texte, première page", "Über dem Text, erste Seite",
     "Sopra il testo, prima pagina", "Sobre o texto, primeira página", "Sobre el texto, primera página"),
]

# Texts a maker leaves as they are in every language: font names, and the
# stamp words, which print in English whatever the user's language.
AS_IS = {"Helvetica", "Times", "Courier", "Gothic", "CONFIDENTIAL", "ORIGINAL", "COPY", "DO NOT PHOTOCOPY", "DRAFT",
         "FINAL", "PROOF"}


def bare(text):
    """A text without its closing colon or full stop, in lower case: a caption and the option it names."""
    return re.sub(r"[\s:.\u00a0]+$", "", text).lower()


def catalogues():
    """(language, context, source) -> translation, the same by bare texts, and (language, source) -> first
    translation. A text told apart by a comment is one use of several: only the options COMMENTS names take it."""
    exact, anywhere, bare_exact, commented = {}, {}, {}, {}
    for path in sorted(glob.glob(str(ROOT / "resources" / "translations" / "*_??.ts"))):
        lang = path[-5:-3]
        if lang not in LANGS:
            continue
        for context in ET.parse(path).getroot().findall("context"):
            name = context.find("name").text
            for message in context.findall("message"):
                source, text = message.find("source").text, message.find("translation").text
                if message.find("comment") is not None:
                    commented[(lang, name, source, message.find("comment").text)] = text
                    continue
                exact[(lang, name, source)] = text
                anywhere.setdefault((lang, source), text)
                bare_exact.setdefault((lang, name, bare(source)), re.sub(r"[\s:\u00a0]+$", "", text))
    return exact, anywhere, bare_exact, commented


EXACT, ANYWHERE, BARE_EXACT, COMMENTED = catalogues()
EXTRA = {(lang, row[0]): row[i + 1] for row in PPD_ONLY for i, lang in enumerate(LANGS)}


def context_of(keyword):
    for pattern, context in CONTEXTS:
        if re.fullmatch(pattern, keyword):
            return context
    return None


def translate(lang, keyword, text, choice=False):
    context = context_of(keyword)
    candidates = (COMMENTED.get((lang, context, text, COMMENTS.get(keyword))) if choice else None,
                  EXACT.get((lang, context, text)), BARE_EXACT.get((lang, context, bare(text))),
                  EXTRA.get((lang, text)), ANYWHERE.get((lang, text)))
    for found in candidates:
        if found is not None:
            # A line break written for a narrow control has no place in a PPD line.
            return re.sub(r"\s*\n\s*", " ", found)
    if re.fullmatch(r"[-\d. ]+( pt)?|A\d", text) or text in AS_IS:
        return text
    raise SystemExit(f"no {lang} text for {keyword}: {text!r}")


def localise(path):
    raw = path.read_text(encoding="utf-8")
    lines = raw.split("\n")
    if MARK in lines:
        lines = lines[: lines.index(MARK)]
        while lines and lines[-1] == "":
            lines.pop()
    lines = [line for line in lines if not line.startswith("*cupsLanguages:")]
    options, current = [], None
    for line in lines:
        match = re.match(r"\*OpenUI \*(\w+)/([^:]*):", line)
        if match:
            current = (match.group(1), match.group(2), [])
            options.append(current)
            continue
        if line.startswith("*CloseUI"):
            current = None
            continue
        match = re.match(r"\*(\w+) ([^/:\s]+)/([^:]*):", line)
        if current and match and match.group(1) == current[0]:
            current[2].append((match.group(2), match.group(3)))
    block = ["", MARK]
    for lang in LANGS:
        for keyword, text, choices in options:
            block.append(f'*{lang}.Translation {keyword}/{translate(lang, keyword, text)}: ""')
            for choice, choice_text in choices:
                block.append(f'*{lang}.{keyword} {choice}/{translate(lang, keyword, choice_text, True)}: ""')
    at = next(i for i, line in enumerate(lines) if line.startswith("*LanguageEncoding:")) + 1
    lines.insert(at, '*cupsLanguages: "' + " ".join(LANGS) + '"')
    path.write_text("\n".join(lines + block) + "\n", encoding="utf-8")


for name in sys.argv[1:]:
    localise(pathlib.Path(name))
