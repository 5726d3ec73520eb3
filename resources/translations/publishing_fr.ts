<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PublishingTab</name>
    <message>
        <source>Publishing</source>
        <translation>Publication</translation>
    </message>
    <message>
        <source>Cover mode:</source>
        <translation>Mode couverture&#xa0;:</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Front and back</source>
        <translation>Avant et arrière</translation>
    </message>
    <message>
        <source>Print onto:</source>
        <translation>Imprimer sur&#xa0;:</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Extérieur</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Media for cover:</source>
        <translation>Support de couverture&#xa0;:</translation>
    </message>
    <message>
        <source>Page insert:</source>
        <translation>Insertion de pages&#xa0;:</translation>
    </message>
    <message>
        <source>Print onto front</source>
        <translation>Imprimer au recto</translation>
    </message>
    <message>
        <source>Print onto back</source>
        <translation>Imprimer au verso</translation>
    </message>
    <message>
        <source>Insert before pages:</source>
        <translation>Avant les pages&#xa0;:</translation>
    </message>
    <message>
        <source>Media for page:</source>
        <translation>Support des pages&#xa0;:</translation>
    </message>
    <message>
        <source>Transparency interleaving:</source>
        <translation>Transparents intercalés&#xa0;:</translation>
    </message>
    <message>
        <source>Print onto backing</source>
        <translation>Intercalaire imprimé</translation>
    </message>
    <message>
        <source>Media for backing:</source>
        <translation>Support des intercalaires&#xa0;:</translation>
    </message>
    <message>
        <source>Please type a page range.</source>
        <translation>Veuillez saisir une plage de pages.</translation>
    </message>
    <message>
        <source>Please enter your specified pages.</source>
        <translation>Veuillez saisir les pages voulues.</translation>
    </message>
    <message>
        <source>You can only insert up to 50 pages.</source>
        <translation>Vous pouvez insérer au maximum 50 pages.</translation>
    </message>
    <message>
        <source>You can only enter page numbers between 3 and 511</source>
        <translation>Vous pouvez saisir uniquement des numéros de page entre 3 et 511</translation>
    </message>
    <message>
        <source>You can only enter page numbers between 2 and 511</source>
        <translation>Vous pouvez saisir uniquement des numéros de page entre 2 et 511</translation>
    </message>
    <message>
        <source>Front</source>
        <comment>cover mode</comment>
        <translation>Avant</translation>
    </message>
</context>
</TS>
