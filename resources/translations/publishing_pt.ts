<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>PublishingTab</name>
    <message>
        <source>Publishing</source>
        <translation>Publicação</translation>
    </message>
    <message>
        <source>Cover mode:</source>
        <translation>Modo de capa:</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Capa</translation>
    </message>
    <message>
        <source>Front and back</source>
        <translation>Capa e contracapa</translation>
    </message>
    <message>
        <source>Print onto:</source>
        <translation>Imprimir em:</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Exterior</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Interior</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Contracapa</translation>
    </message>
    <message>
        <source>Media for cover:</source>
        <translation>Suporte da capa:</translation>
    </message>
    <message>
        <source>Page insert:</source>
        <translation>Inserção de páginas:</translation>
    </message>
    <message>
        <source>Print onto front</source>
        <translation>Imprimir na frente</translation>
    </message>
    <message>
        <source>Print onto back</source>
        <translation>Imprimir no verso</translation>
    </message>
    <message>
        <source>Insert before pages:</source>
        <translation>Antes das páginas:</translation>
    </message>
    <message>
        <source>Media for page:</source>
        <translation>Suporte da página:</translation>
    </message>
    <message>
        <source>Transparency interleaving:</source>
        <translation>Transparências intercaladas:</translation>
    </message>
    <message>
        <source>Print onto backing</source>
        <translation>Imprimir no separador</translation>
    </message>
    <message>
        <source>Media for backing:</source>
        <translation>Suporte do separador:</translation>
    </message>
    <message>
        <source>Please type a page range.</source>
        <translation>Introduza um intervalo de páginas.</translation>
    </message>
    <message>
        <source>Please enter your specified pages.</source>
        <translation>Introduza as páginas pretendidas.</translation>
    </message>
    <message>
        <source>You can only insert up to 50 pages.</source>
        <translation>Só pode inserir até 50 páginas.</translation>
    </message>
    <message>
        <source>You can only enter page numbers between 3 and 511</source>
        <translation>Só pode introduzir números de página entre 3 e 511</translation>
    </message>
    <message>
        <source>You can only enter page numbers between 2 and 511</source>
        <translation>Só pode introduzir números de página entre 2 e 511</translation>
    </message>
    <message>
        <source>Front</source>
        <comment>cover mode</comment>
        <translation>Capa</translation>
    </message>
</context>
</TS>
