# Source of resources/translations/privileged_<lang>.ts: context -> [(source, fr, de, it, pt, es)].
# Run: python3 tools/translations/write_ts.py privileged
TEXTS = {
    "PasswordPrompt": [
        ("Password Prompt", "Saisie du mot de passe", "Kennworteingabe", "Richiesta password",
         "Pedido de palavra-passe", "Solicitud de contraseña"),
        ("Please enter your password.", "Veuillez saisir votre mot de passe.",
         "Bitte geben Sie Ihr Kennwort ein.", "Immettere la propria password.",
         "Introduza a sua palavra-passe.", "Introduzca su contraseña."),
        ("Please enter the root password.", "Veuillez saisir le mot de passe root.",
         "Bitte geben Sie das Root-Kennwort ein.", "Immettere la password di root.",
         "Introduza a palavra-passe de root.", "Introduzca la contraseña de root."),
        ("Error", "Erreur", "Fehler", "Errore", "Erro", "Error"),
        ("Could not authorize.", "Autorisation impossible.", "Autorisierung fehlgeschlagen.",
         "Impossibile autorizzare.", "Não foi possível autorizar.", "No se ha podido autorizar."),
    ],
    "VelDialog": [
        ("Password Prompt", "Saisie du mot de passe", "Kennworteingabe", "Richiesta password",
         "Pedido de palavra-passe", "Solicitud de contraseña"),
    ],
}
