# Source of resources/translations/watermark_<lang>.ts: context -> [(source, fr, de, it, pt, es)].
# Run: python3 tools/translations/write_ts.py watermark
TEXTS = {
    "WatermarkTab": [
        ("Watermark", "Filigrane", "Wasserzeichen", "Filigrana", "Marca de água", "Marca de agua"),
        ("Watermark/Stamp", "Filigrane/Tampon", "Wasserzeichen/Stempel", "Filigrana/Timbro", "Marca de água/Carimbo",
         "Marca de agua/Sello"),
        ("Text", "Texte", "Text", "Testo", "Texto", "Texto"),
        ("Font", "Police", "Schriftart", "Carattere", "Tipo de letra", "Fuente"),
        ("Size", "Taille", "Größe", "Dimensione", "Tamanho", "Tamaño"),
        ("Color", "Couleur", "Farbe", "Colore", "Cor", "Color"),
        ("Angle", "Angle", "Winkel", "Angolo", "Ângulo", "Ángulo"),
        ("Style", "Style", "Stil", "Stile", "Estilo", "Estilo"),
        ("Fill", "Remplissage", "Füllung", "Riempimento", "Preenchimento", "Relleno"),
        ("Repeat watermark", "Répéter le filigrane", "Wasserzeichen wiederholen", "Ripeti filigrana",
         "Repetir marca de água", "Repetir marca de agua"),
        ("Custom watermark:", "Filigrane personnalisé :", "Eigenes Wasserzeichen:", "Filigrana personalizzata:",
         "Marca de água personalizada:", "Marca de agua personalizada:"),
        ("New", "Nouveau", "Neu", "Nuovo", "Novo", "Nuevo"),
        ("Save", "Enregistrer", "Speichern", "Salva", "Guardar", "Guardar"),
        ("Delete", "Supprimer", "Löschen", "Elimina", "Eliminar", "Eliminar"),
        ("Super watermark", "Super filigrane", "Super-Wasserzeichen", "Super filigrana", "Super marca de água",
         "Súper marca de agua"),
        ("None", "Aucun", "Keines", "Nessuno", "Nenhum", "Ninguno"),
        ("Custom", "Personnalisé", "Benutzerdefiniert", "Personalizzato", "Personalizado", "Personalizado"),
        ("Black", "Noir", "Schwarz", "Nero", "Preto", "Negro"),
    ],
}
